// Files the tool writes: checked before the work starts, made under a name of their own and
// renamed when whole, so that an interrupted run never leaves a file cut short under its name.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace say {

// The folder that path is in must exist and be writable; else a ToolError naming option.
void checkOutputFolder(const std::string& path, const char* option);

// Writes text to path, replacing what was there; a ToolError when it cannot.
void writeFile(const std::string& path, const std::string& text);

// Where a file is made before it takes its name: "a/b.part-PID.wav" for "a/b.wav".
std::string partName(const std::string& path);

// Gives each file made (first) its own name (second); when one cannot take it, a ToolError of
// failure and the name.
void renameAll(std::vector<std::pair<std::string, std::string>>& renames, const char* failure);

}  // namespace say
