#include "cli/text_list.h"

#include <istream>

namespace voltaro {

std::vector<std::string> readTextList(std::istream& in)
{
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        texts.push_back(std::move(line));
    }
    return texts;
}

}  // namespace voltaro
