#include "i18n/AccessKeys.h"

#include <QSet>

namespace i18n {
namespace {

// The position of the character a caption marks with "&", or -1.
qsizetype MarkedKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return i + 1;
        ++i; // "&&" is a plain ampersand
    }
    return -1;
}

// A key that one key press gives: a letter or digit of its own, not one
// composed with an accent.
bool TypedByOneKey(QChar c)
{
    return c.isLetterOrNumber() && c.decompositionTag() == QChar::NoDecomposition;
}

} // namespace

QStringList WithAccessKeys(const QStringList& captions)
{
    QSet<QString> taken;
    QStringList result;
    for (const QString& caption : captions) {
        QString text = caption;
        const qsizetype marked = MarkedKey(text);
        if (marked >= 0) {
            const QString key = QString(text[marked]).toCaseFolded();
            if (TypedByOneKey(text[marked]) && !taken.contains(key)) {
                taken.insert(key);
                result << text;
                continue;
            }
            text.remove(marked - 1, 1); // its letter is another's: choose again
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&') {
                ++i; // the second of "&&"
                continue;
            }
            const QString key = QString(text[i]).toCaseFolded();
            if (TypedByOneKey(text[i]) && !taken.contains(key)) {
                taken.insert(key);
                text.insert(i, u'&');
                break;
            }
        }
        result << text;
    }
    return result;
}

} // namespace i18n
