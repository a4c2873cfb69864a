/*
 * Checks a target folder, writes texts, and moves finished files from a temporary name to their
 * own. The part name stays in the target's folder, so the rename does not cross file systems, and
 * it keeps the extension.
 */
#include "files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "module.h"

namespace say {

namespace fs = std::filesystem;

void checkOutputFolder(const std::string& path, const char* option) {
    const size_t slash = path.rfind('/');
    // No slash means the current folder, and a slash only at the start means the root. A path
    // ending in a slash names the folder itself.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) {
        throw ToolError(std::string(option) + ": the folder " + folder + " does not exist");
    }
    if (!S_ISDIR(info.st_mode)) throw ToolError(std::string(option) + ": " + folder + " is not a folder");
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        throw ToolError(std::string(option) + ": cannot write into the folder " + folder + ": " + std::strerror(errno));
    }
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    out.close();
    // Tested after close, because buffered text may fail to reach the disk only then.
    if (!out) throw ToolError("cannot write " + path + ": " + std::strerror(errno));
}

std::string partName(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string part = ".part-" + std::to_string(getpid());
    return hasExtension ? path.substr(0, dot) + part + path.substr(dot) : path + part;
}

void renameAll(std::vector<std::pair<std::string, std::string>>& renames, const char* failure) {
    // Stops at the first failure: earlier files keep their new names and the list is not cleared.
    for (const auto& rename : renames) {
        std::error_code error;
        fs::rename(rename.first, rename.second, error);
        if (error) throw ToolError(failure + rename.second + ": " + error.message());
    }
    renames.clear();
}

}  // namespace say
