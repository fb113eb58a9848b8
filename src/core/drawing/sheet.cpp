/*
 * Lays out a whole sheet from top to bottom: title, wrapped inputs, blocks, check bar. The width
 * is settled first, from the widest of the title, the blocks and the check bar, because the inputs
 * are wrapped to it. After that a single running y carries the position down the page, first as a
 * text baseline and then as the top edge of the next block. Blocks arrive in their own coordinates
 * and are moved into place here.
 */
#include "core/drawing/sheet.h"

#include <algorithm>
#include <charconv>

#include "core/errors.h"

namespace voltaro {
namespace {

constexpr long double margin = 10;    // mm around everything on the sheet
constexpr long double blockGap = 10;  // mm between two blocks, and above the check bar

// The value as the shortest text that reads back to it: "8.1", not "8.0999...".
std::string shortestText(double value)
{
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The inputs "label value" joined by commas into lines no wider than `width`.
std::vector<std::string> inputLines(const std::vector<InputValue>& inputs, double width)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::string item = inputs[i].label + " " + shortestText(inputs[i].value);
        // The comma is added before measuring, so that it counts towards the line's width.
        if (i + 1 < inputs.size())
            item += ",";
        // An item wider than the whole line still gets a line to itself; the check for an empty
        // `current` keeps a blank line from being pushed before it.
        if (!current.empty() && estimatedWidth(current + " " + item, smallTextHeight) > width) {
            lines.push_back(current);
            current.clear();
        }
        current += (current.empty() ? "" : " ") + item;
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

}  // namespace

double estimatedWidth(std::string_view text, long double height)
{
    // Counts characters, not the bytes of UTF-8 sequences.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    // Ten characters at a height of 3 mm come to 10 * 0.6 * 3 = 18 mm.
    return Stored(Extended(static_cast<long double>(characters)) * 0.6L * height).value();
}

Piece checkBar(Point topLeft)
{
    const Extended left = topLeft.x;
    const Extended top = topLeft.y;
    const Extended barY = top + 4.5L;  // the middle of the 1 mm bar
    Piece bar{"check-bar", {}, {}};
    bar.paths.push_back({LineKind::Scale, {line(pointAt(left, barY), pointAt(left + 100, barY))}, false});
    // Ticks stop short of the bar, so the bar alone can be measured.
    Path ticks{LineKind::Mark, {}, false};
    for (int cm = 0; cm <= 10; ++cm) {
        const Extended x = left + Extended(cm) * mmPerCm;
        // Ticks at 0, 5 and 10 cm start at the top and the others 1.5 mm lower. All end 0.8 mm
        // above the bar's middle, which leaves 0.3 mm clear of its upper edge.
        ticks.edges.push_back(line(pointAt(x, top + (cm % 5 == 0 ? 0.0L : 1.5L)), pointAt(x, barY - 0.8L)));
    }
    bar.paths.push_back(std::move(ticks));
    bar.texts.push_back({pointAt(left + 104, barY + 1), "Print at 100 %: this bar must measure 100 mm", smallTextHeight,
                         TextAnchor::Start});
    return bar;
}

Drawing sheet(const std::string& title, const std::vector<InputValue>& inputs, const std::vector<Block>& blocks)
{
    // Starting from checkBarWidth keeps the bar and its words on the sheet even when the blocks
    // are narrow.
    Extended widest = std::max(Extended(checkBarWidth), Extended(estimatedWidth(title, titleHeight)));
    for (const Block& block : blocks)
        widest = std::max(widest, Extended(block.width));
    const double contentWidth = Stored(widest).value();

    Drawing drawing;
    drawing.title = title;
    Piece heading{"title", {}, {}};
    Extended y = margin + titleHeight;
    heading.texts.push_back({pointAt(margin, y), title, titleHeight, TextAnchor::Start});
    for (const std::string& text : inputLines(inputs, contentWidth)) {
        y = y + lineStep(smallTextHeight);
        heading.texts.push_back({pointAt(margin, y), text, smallTextHeight, TextAnchor::Start});
    }
    drawing.pieces.push_back(std::move(heading));

    // From here on y is the top of the next block, no longer a baseline.
    y = y + lineStep(smallTextHeight);
    for (const Block& block : blocks) {
        for (const Piece& piece : block.pieces)
            drawing.pieces.push_back(moved(piece, pointAt(margin, y)));
        y = y + block.height + blockGap;
    }
    // The loop leaves a gap after the last block, which is taken off again for the printed part.
    // With no inputs and one block 100 mm high, y runs 15, 19.2, 129.2, so the printed part ends
    // at 119.2 and is 109.2 high.
    const Stored printedBottom{y - blockGap};
    drawing.printed = {margin, margin, contentWidth, Stored(printedBottom - margin).value()};

    // The bar goes in after `printed` is set and lies below it, a gap away from the last block.
    drawing.pieces.push_back(checkBar(pointAt(margin, y)));
    drawing.width = Stored(Extended(contentWidth) + 2 * margin).value();
    drawing.height = Stored(y + checkBarHeight + margin).value();
    return drawing;
}

}  // namespace voltaro

namespace voltaro {

void refuse(const BuildProblems& problems)
{
    // Only the first problem reaches the message; with an empty list the call does nothing.
    if (!problems.empty())
        throw Error(ErrorKind::Undrawable, "Cannot draw the template: " + problems.front());
}

}  // namespace voltaro
