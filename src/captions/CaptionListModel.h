// The caption list: the ordered caption lines as bytes, shown by a list view in
// the working character set.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QStringDecoder>
#include <optional>

class CaptionListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CaptionListModel(QObject* parent = nullptr);

    // How many characters of a line are shown at most.
    static constexpr qsizetype kShownCharacters = 1000;

    int rowCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the line, timing fields included, as shown().
    QVariant data(const QModelIndex& index, int role) const override;

    int count() const;
    QByteArray line(int i) const; // empty for an index out of range
    const QList<QByteArray>& lines() const;

    void setLines(QList<QByteArray> lines);
    void clear();
    void insertLine(int i, const QByteArray& line);  // i clamped to 0..count
    void removeLine(int i);                          // ignored when out of range
    void replaceLine(int i, const QByteArray& line); // ignored when out of range
    // Strips the timing of every line, keeping only its caption text. With
    // `stripped`, what was taken from the front of each line, for undoing it.
    void resetAllTiming(QList<QByteArray>* stripped = nullptr);
    // Undoes resetAllTiming: puts each line's stripped part back in place of
    // its "{}{}". Ignored unless there is one part for each line.
    void restoreTiming(const QList<QByteArray>& stripped);

    // The encoding that shows lines and encodes typed text ("windows-1252" by
    // default). Returns false and keeps the old one when Qt has no codec for it.
    bool setEncoding(const QByteArray& name);
    QByteArray encoding() const;
    QString decode(const QByteArray& bytes) const;
    // Decoded for showing: the whole text, or for a huge line its first
    // kShownCharacters characters and an ellipsis.
    QString shown(const QByteArray& bytes) const;
    // nullopt when the encoding cannot hold every character of the text.
    std::optional<QByteArray> encode(const QString& text) const;

private:
    QList<QByteArray> mLines;
    QByteArray mEncoding;
    // Reused across calls (opening an ICU converter costs more than a row's
    // decoding); its state is reset before each use.
    mutable QStringDecoder mDecoder;
};
