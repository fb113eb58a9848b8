/*
 * Turns a typed list of electrodes into shapes for the field calculation and back into text. There
 * are two ways in: a strict one that checks each shape and throws an error naming the first bad
 * one, and a lenient one that only cuts the text into its parts, so that half-typed input can
 * still be shown and joined again. Both cut the list into shapes with the same helper, and one
 * table of kinds supplies the names, size counts and forms.
 */
#include "core/calculators/shape_list.h"

#include <array>
#include <charconv>
#include <string>

#include "core/errors.h"
#include "core/number/field_value.h"
#include "core/number/length_text.h"
#include "core/quoted_text.h"

namespace voltaro {
namespace {

using Kind = field::Electrode::Kind;

// One row of the table below. The count of sizes is what the reader demands, and a kind with one
// size leaves its second name empty.
struct ShapeKind {
    std::string_view name;
    Kind kind;
    std::size_t sizes;
    std::string_view form;
    std::array<std::string_view, 2> sizeNames;
};

// Reading looks a row up by name and writing by kind, so both must be unique. The reader passes on
// at most two sizes, and its message for an unknown kind spells the names out, so a new row
// affects both places.
constexpr std::array<ShapeKind, 4> kinds{{
    {"sphere", Kind::Sphere, 1, "sphere:RADIUS", {"Radius", ""}},
    {"torus", Kind::Torus, 2, "torus:OUTER_DIAMETER,TUBE_DIAMETER", {"Outer diameter", "Tube diameter"}},
    {"capsule", Kind::Capsule, 2, "capsule:RADIUS,LENGTH", {"Radius", "Length"}},
    {"disk", Kind::Disk, 2, "disk:DIAMETER,THICKNESS", {"Diameter", "Thickness"}},
}};

// Far more than the engine's charges can serve, and few enough that checking
// each pair for overlap stays within milliseconds.
constexpr std::size_t mostShapes = 40;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The '\r' is dropped at the end only, where it is left over when text with "\r\n" line breaks
    // is split at '\n'.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Reads one shape. It keeps views only, so the list's text and the field name must outlive it.
class ShapeReader {
public:
    ShapeReader(std::string_view shape, std::size_t number, std::string_view field)
        : shape_(shape), number_(number), field_(field)
    {
    }

    // Cuts the text at the first ':', the first '@' and the next ':' after that. So
    // "torus:60,15@120:0.5" gives the sizes "60,15", the height "120" and the potential "0.5".
    field::Electrode read() const
    {
        const auto colon = shape_.find(':');
        const std::string_view name = trimmed(shape_.substr(0, colon));
        const ShapeKind* kind = nullptr;
        for (const ShapeKind& k : kinds)
            if (k.name == name)
                kind = &k;
        // The kind is settled before the form, because the advice on the form depends on it:
        // "sphere" alone is told how to write a sphere.
        if (!kind)
            refuse("the kind must be sphere, torus, capsule or disk");
        const auto at = shape_.find('@');
        if (colon == std::string_view::npos || at == std::string_view::npos || at < colon)
            refuse(takes(*kind));
        const std::string_view sizesText = shape_.substr(colon + 1, at - colon - 1);
        std::string_view placing = shape_.substr(at + 1);
        const auto potentialColon = placing.find(':');
        const std::string_view heightText = placing.substr(0, potentialColon);
        const std::string_view potentialText =
            potentialColon == std::string_view::npos ? std::string_view() : placing.substr(potentialColon + 1);

        std::vector<double> sizes;
        for (std::size_t start = 0;;) {
            const auto comma = sizesText.find(',', start);
            // For the last piece comma is npos, and substr cuts the huge count down to the end of
            // the text. Empty text still yields one piece, so sizes[0] exists.
            sizes.push_back(length(sizesText.substr(start, comma - start)));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        // This also guards sizes[1] below. Each size has been read by now, so a malformed number
        // is reported before a wrong count.
        if (sizes.size() != kind->sizes)
            refuse(takes(*kind));
        const double height = length(heightText);
        // The default of 1 holds only when the second colon is missing; after "@150:" the empty
        // text is read as a number.
        const double potential = potentialColon == std::string_view::npos ? 1.0 : number(potentialText);
        return {kind->kind, sizes[0], kind->sizes > 1 ? sizes[1] : 0.0, height, potential};
    }

private:
    // Since this never returns, read() can use the kind after its null check and checked() needs
    // no value after its catch.
    [[noreturn]] void refuse(const std::string& what) const
    {
        throw Error(ErrorKind::Refused, "Shape " + std::to_string(number_) + " " + quotedText(shape_) + ": " + what,
                    std::string(field_));
    }

    static std::string takes(const ShapeKind& kind)
    {
        return "give it as " + std::string(kind.form) + "@HEIGHT or " + std::string(kind.form) + "@HEIGHT:POTENTIAL";
    }

    template <typename Read>
    double checked(std::string_view text, Read read) const
    {
        try {
            return read(text).value();
        } catch (const Error& error) {
            if (error.kind() != ErrorKind::MalformedNumber)
                throw;
            // A malformed number is reported again with the shape's number and text, which the
            // number reader does not know; other errors pass through unchanged.
            refuse(error.message());
        }
    }

    double length(std::string_view text) const
    {
        return checked(text, [&](std::string_view t) { return lengthInCentimetres(t, field_); });
    }

    double number(std::string_view text) const
    {
        return checked(text, [](std::string_view t) { return Stored(fieldValue(t)); });
    }

    std::string_view shape_;
    // Counted from 1, leaving out empty shapes.
    std::size_t number_;
    std::string_view field_;
};

// Each shape's text of a list, trimmed: shapes are separated by semicolons or
// line breaks, and empty ones are left out.
std::vector<std::string_view> shapeTexts(std::string_view text)
{
    std::vector<std::string_view> shapes;
    // A start equal to the size is still valid for substr and covers text ending in a separator;
    // the next step goes past the size and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        auto end = text.find_first_of(";\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (const std::string_view shape = trimmed(text.substr(start, end - start)); !shape.empty())
            shapes.push_back(shape);
        start = end + 1;
    }
    return shapes;
}

}  // namespace

std::vector<field::Electrode> readShapeList(std::string_view text, std::string_view field)
{
    std::vector<field::Electrode> shapes;
    std::size_t number = 0;
    for (const std::string_view shape : shapeTexts(text)) {
        // Checked before the next shape is read, so 40 shapes pass and the 41st is refused unread.
        if (number == mostShapes)
            throw Error(ErrorKind::Refused, "Give at most " + std::to_string(mostShapes) + " shapes",
                        std::string(field));
        shapes.push_back(ShapeReader(shape, ++number, field).read());
    }
    if (shapes.empty())
        throw Error(ErrorKind::Refused, "Give at least one shape, such as sphere:25@150", std::string(field));
    return shapes;
}

// The potential is written even when it is the default, so "sphere:25@150" comes back as
// "sphere:25@150:1".
std::string shapeListText(const std::vector<field::Electrode>& shapes)
{
    std::string text;
    const auto append = [&text](double value) {
        std::array<char, 32> digits;
        // to_chars writes the shortest text that gives the same double again, with a '.' in any
        // locale, so no comma can be mistaken for a separator. Such text fits in 32 characters.
        text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
    };
    for (const field::Electrode& e : shapes) {
        if (!text.empty())
            text += "; ";
        for (const ShapeKind& k : kinds)
            if (k.kind == e.kind) {
                text += k.name;
                text += ':';
                append(e.first);
                if (k.sizes > 1) {
                    text += ',';
                    append(e.second);
                }
            }
        text += '@';
        append(e.height);
        text += ':';
        append(e.potential);
    }
    return text;
}

// Checks neither kind, numbers nor count. Missing parts stay empty: "torus:60" gives the kind and
// one size, and "sphere" gives one empty size.
std::vector<ShapeTexts> splitShapeList(std::string_view text)
{
    std::vector<ShapeTexts> shapes;
    for (const std::string_view shape : shapeTexts(text)) {
        ShapeTexts texts;
        const auto colon = shape.find(':');
        texts.kind = trimmed(shape.substr(0, colon));
        const std::string_view rest = colon == std::string_view::npos ? std::string_view() : shape.substr(colon + 1);
        const auto at = rest.find('@');
        const std::string_view sizes = rest.substr(0, at);
        for (std::size_t from = 0;;) {
            const auto comma = sizes.find(',', from);
            texts.sizes.emplace_back(trimmed(sizes.substr(from, comma - from)));
            if (comma == std::string_view::npos)
                break;
            from = comma + 1;
        }
        if (at != std::string_view::npos) {
            const std::string_view placing = rest.substr(at + 1);
            const auto potentialColon = placing.find(':');
            texts.height = trimmed(placing.substr(0, potentialColon));
            if (potentialColon != std::string_view::npos)
                texts.potential = trimmed(placing.substr(potentialColon + 1));
        }
        shapes.push_back(std::move(texts));
    }
    return shapes;
}

// Writes ':' and '@' even around empty parts, so an unfinished shape such as "sphere:@" survives
// another split. An empty potential drops its colon, which leaves the reader's default in force.
std::string joinShapeList(const std::vector<ShapeTexts>& shapes)
{
    std::string text;
    for (const ShapeTexts& shape : shapes) {
        if (!text.empty())
            text += "; ";
        text += shape.kind;
        text += ':';
        for (std::size_t i = 0; i < shape.sizes.size(); ++i) {
            if (i > 0)
                text += ',';
            text += shape.sizes[i];
        }
        text += '@';
        text += shape.height;
        if (!shape.potential.empty()) {
            text += ':';
            text += shape.potential;
        }
    }
    return text;
}

// In the table's order; the views point to literals and stay valid for the whole run.
std::vector<std::string_view> shapeKindNames()
{
    std::vector<std::string_view> names;
    for (const ShapeKind& k : kinds)
        names.push_back(k.name);
    return names;
}

// The name must match exactly, without blanks around it; an unknown one gives two empty names.
std::array<std::string_view, 2> shapeSizeNames(std::string_view kind)
{
    for (const ShapeKind& k : kinds)
        if (k.name == kind)
            return k.sizeNames;
    return {};
}

std::string_view shapeForm(field::Electrode::Kind kind)
{
    for (const ShapeKind& k : kinds)
        if (k.kind == kind)
            return k.form;
    return {};
}

}  // namespace voltaro
