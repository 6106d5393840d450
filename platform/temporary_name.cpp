#include "platform/temporary_name.h"

namespace platform {
namespace {

constexpr std::string_view MARK = ".tmp-";
constexpr size_t RANDOM_PART = 6;

bool is_letter_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

} // namespace

std::string temporary_path_template(const std::string& path) {
    size_t name_at = path.find_last_of('/') + 1; // 0 without a folder
    return path.substr(0, name_at) + "." + path.substr(name_at) + std::string(MARK) + std::string(RANDOM_PART, 'X');
}

bool is_temporary_name(std::string_view name) {
    // The dot, a name of at least one character, the mark and the random part.
    if (name.size() < 2 + MARK.size() + RANDOM_PART || name[0] != '.') return false;
    std::string_view tail = name.substr(name.size() - MARK.size() - RANDOM_PART);
    if (tail.substr(0, MARK.size()) != MARK) return false;
    for (char c : tail.substr(MARK.size()))
        if (!is_letter_or_digit(c)) return false;
    return true;
}

} // namespace platform
