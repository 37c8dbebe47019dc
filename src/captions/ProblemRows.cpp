/*
 * Holds one byte of broken-rule bits for each caption and a running count of the nonzero ones.
 * Queries build the record first if it is not known; edits patch it, or do nothing while it is
 * unknown, since the next query checks the whole list anyway. Edits must be reported after the
 * list itself has changed, because the checks read the list as it stands.
 */
#include "captions/ProblemRows.h"

namespace captions {
namespace {
// Checking this many rows one by one costs about what the whole list costs
// once asked for, so a larger change drops the record instead.
constexpr int kLargestChange = 256;
} // namespace

ProblemRows::ProblemRows(std::function<int()> rows, std::function<int(int row)> check)
    : mRowCount(std::move(rows)), mCheck(std::move(check))
{
}

void ProblemRows::Drop()
{
    mKnown = false;
    mBroken.clear();
    mCount = 0;
}

void ProblemRows::Inserted(int first, int last)
{
    if (!mKnown)
        return;
    mBroken.insert(mBroken.begin() + first, size_t(last - first + 1), quint8(0));
    Check(first - 1, last);
}

void ProblemRows::Removed(int first, int last)
{
    if (!mKnown)
        return;
    for (int row = first; row <= last; ++row)
        mCount -= mBroken[size_t(row)] != 0;
    mBroken.erase(mBroken.begin() + first, mBroken.begin() + last + 1);
    // The row before the removed ones now has another next caption. With `first` 0 the range
    // becomes 0 to -1 and nothing is checked.
    Check(first - 1, first - 1);
}

void ProblemRows::Changed(int first, int last)
{
    if (!mKnown)
        return;
    if (last - first + 1 > kLargestChange)
        Drop();
    else
        Check(first - 1, last);
}

int ProblemRows::Count()
{
    Ensure();
    return mCount;
}

int ProblemRows::Next(int row)
{
    Ensure();
    const int count = int(mBroken.size());
    if (mCount == 0)
        return -1;
    // Row -1 starts the search at the top. From row 2 of 4 the order is 3, 0, 1, 2, so the row
    // itself comes last.
    const int from = row < -1 ? -1 : std::min(row, count - 1);
    for (int step = 1; step <= count; ++step) {
        const int candidate = (from + step) % count;
        if (mBroken[size_t(candidate)])
            return candidate;
    }
    return -1;
}

int ProblemRows::Broken(int row)
{
    Ensure();
    return row >= 0 && row < int(mBroken.size()) ? mBroken[size_t(row)] : 0;
}

void ProblemRows::Ensure()
{
    if (mKnown)
        return;
    mBroken.assign(size_t(mRowCount()), quint8(0));
    mCount = 0;
    mKnown = true;
    Check(0, int(mBroken.size()) - 1);
}

void ProblemRows::Check(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, int(mBroken.size()) - 1);
    for (int row = first; row <= last; ++row) {
        const quint8 broken = quint8(mCheck(row));
        // Adds 1, 0 or -1 by comparing with the old byte, so the old byte must be overwritten only
        // afterwards.
        mCount += (broken != 0) - (mBroken[size_t(row)] != 0);
        mBroken[size_t(row)] = broken;
    }
}

} // namespace captions
