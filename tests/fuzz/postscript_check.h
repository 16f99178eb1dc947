// What Ghostscript needs of a page the programs wrote: the EPS header, every string closed, no
// "nan" or "inf" where a number stands (outside strings, which hold the plot's own texts), and
// the trailer.
#pragma once

#include <cctype>
#include <string>

namespace postscript_check {

// The first fault found, or an empty text for a sound page.
inline std::string FaultOf(const std::string& eps)
{
    if (eps.rfind("%!PS-Adobe-2.0 EPSF-2.0\n", 0) != 0)
        return "no EPS header";
    std::string token;
    int depth = 0;
    bool bad_number = false;
    auto end_token = [&] {
        if (token == "nan" || token == "-nan" || token == "inf" || token == "-inf")
            bad_number = true;
        token.clear();
    };
    for (std::size_t i = 0; i < eps.size() && !bad_number; ++i) {
        const char c = eps[i];
        if (depth > 0) {
            if (c == '\\')
                ++i;
            else if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            continue;
        }
        if (c == '%') { // a comment runs to the line end
            end_token();
            while (i < eps.size() && eps[i] != '\n')
                ++i;
        } else if (c == '(') {
            end_token();
            depth = 1;
        } else if (c == ')') {
            return "a string closed that was never opened";
        } else if (std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == '[' || c == ']' ||
                   c == '/') {
            end_token();
        } else {
            token += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    end_token();
    if (bad_number)
        return "a number that is not one";
    if (depth != 0)
        return "a string left open";
    if (eps.find("\n@end\n") == std::string::npos)
        return "no trailer";
    return {};
}

} // namespace postscript_check
