// Reading a request file (JSON): every field checked against the record tables of fields.h;
// any fault is a ToolError naming the file, the line and column, and the field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "json_text.h"
#include "requests.h"

namespace say {

// A request file: a list of requests, or {"title", "note", "requests"}. Every request is
// checked when the file is read; request(i) reads one again from where it stands, so that a
// long list is never held as records all at once.
class RequestFile {
  public:
    RequestFile(std::string text, std::string source);

    const std::string& source() const { return document_.source(); }
    const std::string& title() const { return title_; }
    const std::string& note() const { return note_; }
    size_t size() const { return offsets_.size(); }
    Request request(size_t index) const;

  private:
    JsonDocument document_;
    std::string listPath_;           // "requests", or empty for a list at the top level
    std::vector<uint32_t> offsets_;  // where each request begins
    std::string title_;
    std::string note_;
};

}  // namespace say
