// Reading a request file (JSON): every field checked against the record tables of fields.h;
// any fault is a ToolError naming the file, the line and column, and the field.
#pragma once

#include <cstddef>
#include <string>

#include <json/json.h>

#include "json_text.h"
#include "requests.h"

namespace say {

// A parsed request file: a list of requests, or {"title", "note", "requests"}. Every
// request is checked when the file is read; request(i) reads one again, so that a long
// list is never held as records all at once.
class RequestFile {
  public:
    RequestFile(std::string text, std::string source);

    const std::string& source() const { return document_.source(); }
    const std::string& title() const { return title_; }
    const std::string& note() const { return note_; }
    size_t size() const { return list_->size(); }
    Request request(size_t index) const;

  private:
    JsonDocument document_;
    const Json::Value* list_ = nullptr;
    bool rootIsObject_ = false;
    std::string title_;
    std::string note_;
};

}  // namespace say
