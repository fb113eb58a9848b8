#pragma once

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdio>
#include <string>
#include <string_view>

namespace voltaro::fuzzing {

// A nonnegative decimal number held exactly, so a formatted number can be
// measured against the value it stands for without any further rounding.
class Decimal {
public:
    // Digits with an optional ".": "123", "0.125", "5.".
    static Decimal parse(std::string_view text)
    {
        Decimal d;
        const auto point = text.find('.');
        d.digits_ = std::string(text.substr(0, point));
        if (point != std::string_view::npos) {
            d.digits_ += text.substr(point + 1);
            d.scale_ = static_cast<int>(text.size() - point - 1);
        }
        return d;
    }

    // The exact value of a finite long double's magnitude: it is an integer
    // times 2^-k with k at most 64 - its binary exponent, so that many decimal
    // places hold every digit.
    static Decimal exact(long double value)
    {
        int exponent = 0;
        std::frexp(value, &exponent);
        const int places = std::max(0, 64 - exponent);
        std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*Lf", places, std::fabs(value))), '\0');
        std::snprintf(text.data(), text.size() + 1, "%.*Lf", places, std::fabs(value));
        return parse(text);
    }

    // Half a unit of the place 10^exponent: 5 × 10^(exponent - 1).
    static Decimal halfUnit(int exponent) { return Decimal("5", 0).shifted(exponent - 1); }

    // This number times 10^exponent.
    Decimal shifted(int exponent) const
    {
        Decimal d = *this;
        d.scale_ -= exponent;
        if (d.scale_ < 0) {
            d.digits_.append(static_cast<std::size_t>(-d.scale_), '0');
            d.scale_ = 0;
        }
        return d;
    }

    // The decimal exponent of the leading digit; only for numbers of 1 or more.
    int leadingExponent() const
    {
        const auto first = digits_.find_first_not_of('0');
        return static_cast<int>(digits_.size()) - scale_ - 1 - static_cast<int>(first);
    }

    friend Decimal operator+(const Decimal& a, const Decimal& b)
    {
        auto [x, y] = aligned(a, b);
        int carry = 0;
        for (std::size_t i = x.digits_.size(); i-- > 0;) {
            const int sum = (x.digits_[i] - '0') + (y.digits_[i] - '0') + carry;
            x.digits_[i] = static_cast<char>('0' + sum % 10);
            carry = sum / 10;
        }
        if (carry)
            x.digits_.insert(x.digits_.begin(), '1');
        return x;
    }

    // |a - b|
    friend Decimal distance(const Decimal& a, const Decimal& b)
    {
        auto [x, y] = aligned(a, b);
        if (x.digits_ < y.digits_)
            std::swap(x, y);
        int borrow = 0;
        for (std::size_t i = x.digits_.size(); i-- > 0;) {
            int difference = (x.digits_[i] - '0') - (y.digits_[i] - '0') - borrow;
            borrow = difference < 0;
            x.digits_[i] = static_cast<char>('0' + difference + 10 * borrow);
        }
        return x;
    }

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
    {
        const auto [x, y] = aligned(a, b);
        return x.digits_ <=> y.digits_;
    }
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

    std::string text() const
    {
        std::string t = digits_;
        if (scale_ > 0)
            t.insert(t.size() - static_cast<std::size_t>(scale_), ".");
        return t;
    }

private:
    Decimal() = default;
    Decimal(std::string digits, int scale) : digits_(std::move(digits)), scale_(scale) {}

    // Both with the same number of decimals and of digits, so that their digit
    // strings compare, add and subtract as integers.
    static std::pair<Decimal, Decimal> aligned(Decimal a, Decimal b)
    {
        const int scale = std::max(a.scale_, b.scale_);
        for (Decimal* d : {&a, &b}) {
            d->digits_.append(static_cast<std::size_t>(scale - d->scale_), '0');
            d->scale_ = scale;
        }
        const std::size_t size = std::max(a.digits_.size(), b.digits_.size());
        for (Decimal* d : {&a, &b})
            d->digits_.insert(0, size - d->digits_.size(), '0');
        return {a, b};
    }

    std::string digits_;
    int scale_ = 0;
};

}  // namespace voltaro::fuzzing
