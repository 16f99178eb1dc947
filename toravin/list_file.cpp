// Reading one line of the list file or of the overwrite answer.
#include "toravin/list_file.h"

namespace toravin {

std::size_t read_list_line(std::FILE* stream, char* buffer, std::size_t size)
{
    std::size_t length = 0;
    bool pending_return = false; // a carriage return is kept only if more text follows it
    for (int c; (c = std::getc(stream)) != EOF && c != '\n';) {
        if (pending_return) {
            if (length + 1 < size)
                buffer[length] = '\r';
            ++length;
            pending_return = false;
        }
        if (c == '\r') {
            pending_return = true;
            continue;
        }
        if (length + 1 < size)
            buffer[length] = static_cast<char>(c);
        ++length;
    }
    buffer[length < size ? length : size - 1] = '\0';
    return length;
}

} // namespace toravin
