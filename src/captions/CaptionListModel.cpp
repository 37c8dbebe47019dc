#include "captions/CaptionListModel.h"

#include "captions/CaptionLine.h"

#include <QStringEncoder>

namespace {
constexpr auto kDecoderFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
const char kDefaultEncoding[] = "windows-1252";
} // namespace

CaptionListModel::CaptionListModel(QObject* parent)
    : QAbstractListModel(parent)
    , mEncoding(kDefaultEncoding)
    , mDecoder(kDefaultEncoding, kDecoderFlags)
{
}

int CaptionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CaptionListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count())
        return {};
    return shown(mLines.at(index.row()));
}

int CaptionListModel::count() const
{
    return int(mLines.size());
}

QByteArray CaptionListModel::line(int i) const
{
    return mLines.value(i);
}

const QList<QByteArray>& CaptionListModel::lines() const
{
    return mLines;
}

void CaptionListModel::setLines(QList<QByteArray> lines)
{
    beginResetModel();
    mLines = std::move(lines);
    endResetModel();
}

void CaptionListModel::clear()
{
    setLines({});
}

void CaptionListModel::insertLine(int i, const QByteArray& line)
{
    const int row = qBound(0, i, count());
    beginInsertRows({}, row, row);
    mLines.insert(row, line);
    endInsertRows();
}

void CaptionListModel::removeLine(int i)
{
    if (i < 0 || i >= count())
        return;
    beginRemoveRows({}, i, i);
    mLines.removeAt(i);
    endRemoveRows();
}

void CaptionListModel::replaceLine(int i, const QByteArray& line)
{
    if (i < 0 || i >= count())
        return;
    mLines[i] = line;
    const QModelIndex changed = index(i);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void CaptionListModel::resetAllTiming(QList<QByteArray>* stripped)
{
    if (mLines.isEmpty())
        return;
    if (stripped) {
        stripped->clear();
        stripped->reserve(mLines.size());
    }
    // Same result as ResetCaptionLine(CaptionText(line)), but done in place:
    // the part before the caption text is replaced by "{}{}", and on a timed
    // line that part is at least as long, so no new buffer is needed.
    for (QByteArray& l : mLines) {
        const qsizetype lastClose = l.lastIndexOf('}');
        const qsizetype prefix = lastClose >= 0 ? lastClose + 1 : qMin<qsizetype>(l.size(), 1);
        if (stripped)
            stripped->append(l.first(prefix));
        l.replace(0, prefix, "{}{}");
    }
    emit dataChanged(index(0), index(count() - 1), {Qt::DisplayRole});
}

void CaptionListModel::restoreTiming(const QList<QByteArray>& stripped)
{
    if (mLines.isEmpty() || stripped.size() != mLines.size())
        return;
    for (qsizetype i = 0; i < mLines.size(); ++i)
        if (mLines[i].startsWith("{}{}"))
            mLines[i].replace(0, 4, stripped[i]);
    emit dataChanged(index(0), index(count() - 1), {Qt::DisplayRole});
}

bool CaptionListModel::setEncoding(const QByteArray& name)
{
    QStringDecoder decoder(name.constData(), kDecoderFlags);
    if (name.isEmpty() || !decoder.isValid() || !QStringEncoder(name.constData()).isValid())
        return false;
    mEncoding = name;
    mDecoder = std::move(decoder);
    if (!mLines.isEmpty())
        emit dataChanged(index(0), index(count() - 1), {Qt::DisplayRole});
    return true;
}

QByteArray CaptionListModel::encoding() const
{
    return mEncoding;
}

QString CaptionListModel::decode(const QByteArray& bytes) const
{
    mDecoder.resetState();
    // ICU keeps an unfinished multi-byte character back for the next call
    // instead of showing it. A line feed is never a trail byte, so it ends
    // such a character, which then shows as a substitution mark.
    QByteArray terminated;
    terminated.reserve(bytes.size() + 1);
    terminated.append(bytes).append('\n');
    QString text = mDecoder.decode(terminated);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QString CaptionListModel::shown(const QByteArray& bytes) const
{
    // No encoding takes more than four bytes a character, so this prefix
    // decodes to enough characters; laying out megabytes of text would
    // freeze the list and the preview at every repaint.
    constexpr qsizetype kPrefixBytes = 4 * (kShownCharacters + 1);
    const bool whole = bytes.size() <= kPrefixBytes;
    QString text = decode(whole ? bytes : bytes.first(kPrefixBytes));
    if (whole && text.size() <= kShownCharacters)
        return text;
    qsizetype cut = kShownCharacters;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    text.truncate(cut);
    return text + QChar(0x2026);
}

std::optional<QByteArray> CaptionListModel::encode(const QString& text) const
{
    QStringEncoder encoder(mEncoding.constData());
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    // Some codecs map a character they lack to a look-alike without reporting
    // it; only bytes that decode back to the very text are accepted.
    if (decode(bytes) != text)
        return std::nullopt;
    return bytes;
}
