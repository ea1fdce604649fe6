#include "platform/bde/RowAlignment.h"

#include <cstddef>
#include <optional>

namespace bde {
namespace {

using Rows = std::vector<std::string>;
using Index = std::ptrdiff_t;

struct Point {
    std::size_t before;
    std::size_t after;
};

class Aligner {
public:
    Aligner(const Rows& before, const Rows& after)
        : before_(before), after_(after), match_(before.size(), NoRow) {}

    std::vector<std::size_t> Run() && {
        Align(0, before_.size(), 0, after_.size());
        return std::move(match_);
    }

private:
    // Pairs before_[lo, hi) with after_[afterLo, afterHi).
    void Align(std::size_t lo, std::size_t hi, std::size_t afterLo, std::size_t afterHi) {
        while (lo < hi && afterLo < afterHi && before_[lo] == after_[afterLo])
            match_[lo++] = afterLo++;
        while (lo < hi && afterLo < afterHi && before_[hi - 1] == after_[afterHi - 1])
            match_[--hi] = --afterHi;
        if (lo == hi || afterLo == afterHi)
            return;
        // Trimmed, the two differ by at least two edits, so the split lies strictly inside.
        if (const auto split = MiddleSnake(lo, hi, afterLo, afterHi)) {
            Align(lo, split->before, afterLo, split->after);
            Align(split->before, hi, split->after, afterHi);
        }
    }

    // Where a shortest edit script crosses its middle: forward and backward searches run
    // towards each other, one edit at a time, until their furthest reaches overlap.
    // Nothing when the two ranges have no row in common.
    std::optional<Point> MiddleSnake(std::size_t lo, std::size_t hi, std::size_t afterLo,
                                     std::size_t afterHi) const {
        const auto n = static_cast<Index>(hi - lo);
        const auto m = static_cast<Index>(afterHi - afterLo);
        const auto same = [&](Index x, Index y) {
            return before_[lo + static_cast<std::size_t>(x)] ==
                   after_[afterLo + static_cast<std::size_t>(y)];
        };
        const Index maxEdits = (n + m + 1) / 2;
        const Index offset = maxEdits;
        const Index size = 2 * maxEdits + 2;
        // The furthest x reached on each diagonal k = x - y, forward from the start and
        // backward from the end (there in mirrored coordinates); -1 where none was.
        std::vector<Index> forward(static_cast<std::size_t>(size), -1);
        std::vector<Index> backward(static_cast<std::size_t>(size), -1);
        const auto at = [](std::vector<Index>& v, Index i) -> Index& {
            return v[static_cast<std::size_t>(i)];
        };
        at(forward, offset + 1) = 0;
        at(backward, offset + 1) = 0;
        const Index delta = n - m;
        const bool forwardMeets = delta % 2 != 0;
        Index forwardStart = 0, forwardEnd = 0, backwardStart = 0, backwardEnd = 0;
        const auto point = [&](Index x, Index y) {
            return Point{lo + static_cast<std::size_t>(x), afterLo + static_cast<std::size_t>(y)};
        };
        for (Index d = 0; d < maxEdits; ++d) {
            for (Index k = -d + forwardStart; k <= d - forwardEnd; k += 2) {
                const Index i = offset + k;
                Index x = (k == -d || (k != d && at(forward, i - 1) < at(forward, i + 1)))
                              ? at(forward, i + 1)
                              : at(forward, i - 1) + 1;
                Index y = x - k;
                while (x < n && y < m && same(x, y))
                    ++x, ++y;
                at(forward, i) = x;
                if (x > n) {
                    forwardEnd += 2; // off the right edge
                } else if (y > m) {
                    forwardStart += 2; // off the bottom edge
                } else if (forwardMeets) {
                    const Index j = offset + delta - k;
                    if (j >= 0 && j < size && at(backward, j) != -1 && x >= n - at(backward, j))
                        return point(x, y);
                }
            }
            for (Index k = -d + backwardStart; k <= d - backwardEnd; k += 2) {
                const Index i = offset + k;
                Index x = (k == -d || (k != d && at(backward, i - 1) < at(backward, i + 1)))
                              ? at(backward, i + 1)
                              : at(backward, i - 1) + 1;
                Index y = x - k;
                while (x < n && y < m && same(n - x - 1, m - y - 1))
                    ++x, ++y;
                at(backward, i) = x;
                if (x > n) {
                    backwardEnd += 2;
                } else if (y > m) {
                    backwardStart += 2;
                } else if (!forwardMeets) {
                    const Index j = offset + delta - k;
                    if (j >= 0 && j < size && at(forward, j) != -1) {
                        const Index forwardX = at(forward, j);
                        if (forwardX >= n - x)
                            return point(forwardX, offset + forwardX - j);
                    }
                }
            }
        }
        return std::nullopt;
    }

    const Rows& before_;
    const Rows& after_;
    std::vector<std::size_t> match_;
};

} // namespace

std::vector<std::size_t> AlignRows(const Rows& before, const Rows& after) {
    return Aligner(before, after).Run();
}

} // namespace bde
