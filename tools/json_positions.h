// Where each value of a JSON text stands (line and column), found by a second scan of the
// text, and the first duplicated key of an object (which a parser would silently drop).
#pragma once

#include <string>
#include <unordered_map>

namespace say {

struct Position {
    int line = 1;
    int column = 1;
};

class JsonPositions {
  public:
    // text must be valid JSON.
    explicit JsonPositions(const std::string& text);

    // The position of the value at a JSON pointer ("/requests/2/guidance"); for an object
    // member, the position of its key.
    Position at(const std::string& pointer) const;

    bool hasDuplicate() const { return !duplicatePointer_.empty(); }
    const std::string& duplicatePointer() const { return duplicatePointer_; }
    const std::string& duplicateKey() const { return duplicateKey_; }
    // Where the second of the two keys stands.
    Position duplicatePosition() const { return duplicatePosition_; }

    static std::string escapeKey(const std::string& key);
    // Line and column of a byte offset.
    static Position positionOf(const std::string& text, size_t offset);

  private:
    void value(const std::string& pointer);
    void object(const std::string& pointer);
    void array(const std::string& pointer);
    std::string string();
    void skipNested();
    void skipSpace();
    Position here() const;

    const std::string& text_;
    size_t at_ = 0;
    int line_ = 1;
    int column_ = 1;
    int depth_ = 0;
    static constexpr int kMaxDepth = 32;
    std::unordered_map<std::string, Position> positions_;
    std::string duplicatePointer_;
    std::string duplicateKey_;
    Position duplicatePosition_;
};

}  // namespace say
