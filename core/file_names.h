#pragma once
// Names proposed for the files the student saves (a results PDF, an exported journal).
#include <string>
#include <string_view>

namespace velondo {

// The text with every character a file name cannot hold on the usual systems made a '-'.
inline std::string FileNameSafe(std::string_view text) {
    std::string name;
    for (char ch : text) {
        const bool forbidden = ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' ||
                               ch == '"' || ch == '<' || ch == '>' || ch == '|' ||
                               static_cast<unsigned char>(ch) < 32;
        name += forbidden ? '-' : ch;
    }
    return name;
}

}  // namespace velondo
