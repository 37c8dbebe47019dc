#pragma once
// Which captions break a timing rule, kept up to date row by row as the list
// changes: after a stamp, counting them and finding the next one check the
// two rows it touched, not the whole list. The whole list is checked only
// when asked for after the record was dropped (a new list, another rate or
// other rules, a change of many rows at once).
#include <QtGlobal>

#include <functional>
#include <vector>

namespace captions {

class ProblemRows {
public:
    // `rows` gives the list's length, `check` the rules a row breaks now.
    ProblemRows(std::function<int()> rows, std::function<int(int row)> check);

    // Anything may have changed.
    void Drop();
    // Rows `first` to `last` came in, went or changed (as the list now
    // stands); the row before them is checked again with them, as its gap to
    // the next caption depends on them.
    void Inserted(int first, int last);
    void Removed(int first, int last);
    void Changed(int first, int last);

    // The captions that break a rule.
    int Count();
    // The first one after `row` that does, going round to the top; -1 for none.
    int Next(int row);
    // The Rule bits caption `row` breaks (0 beyond the list), from the
    // record: a view asking for every row it draws checks none twice.
    int Broken(int row);

private:
    void Ensure();
    void Check(int first, int last);

    std::function<int()> mRowCount;
    std::function<int(int)> mCheck;
    std::vector<quint8> mBroken; // a caption's Rule bits, while mKnown
    int mCount = 0;
    bool mKnown = false;
};

} // namespace captions
