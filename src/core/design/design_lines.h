#pragma once

#include <string>
#include <string_view>

#include "core/design/design_texts.h"

namespace voltaro {

// Splits the bytes of a design file into its lines as they arrive, leniently:
// a CR ends a line and an LF right after it belongs to that line end; an LF
// elsewhere ends a line too; a byte 26 ends the file. Only the first lines are
// kept, and none longer than longestDesignLine, so any file costs no more
// than six such lines.
class DesignLines {
public:
    // Takes the next bytes of the file. Returns false once no more are wanted:
    // the last line kept has ended, or a byte 26 has ended the file. Throws
    // Error(Io) as soon as a kept line passes longestDesignLine characters.
    bool take(std::string_view bytes);

    // The texts of the lines in UTF-8; lines the file did not reach are empty.
    DesignTexts texts() const;

private:
    bool complete() const { return ended_ || line_ == raw_.size(); }

    std::array<std::string, designFields.size()> raw_;  // Windows-1252 bytes
    std::size_t line_ = 0;
    bool afterCr_ = false;
    bool ended_ = false;
};

// The message refusing line `number` (from 1) for its length: "Line 1 of the
// design file is longer than 32767 characters".
std::string longLineMessage(std::size_t number);

}  // namespace voltaro
