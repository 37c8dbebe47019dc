#pragma once
// The caption list as the captioning session stamps it: the lines and the
// selection, the steps of the caption line format, and writing through the
// history, so that a press and its release become one undo step. The caption
// document provides it; the session needs nothing else of the document.
#include <QByteArray>
#include <QtGlobal>

namespace timing {

class CaptionSheet {
public:
    virtual ~CaptionSheet() = default;

    virtual int Count() const = 0;
    // Empty for a row out of range.
    virtual QByteArray Line(int row) const = 0;

    // The selected caption, -1 for none.
    virtual int SelectedRow() const = 0;
    // Selects `row`; a row out of range clears the selection.
    virtual void SelectRow(int row) = 0;

    // Replaces a line as part of the stamp being made.
    virtual void StampLine(int row, const QByteArray& line) = 0;
    // The stamp is complete: what it changed becomes one undo step, whose
    // redo selects the caption selected now.
    virtual void EndStamp() = 0;

    // The caption line format, "{start}{end}text".
    // GetCaption: everything after the line's last "}".
    virtual QByteArray CaptionText(const QByteArray& line) const = 0;
    // "{start}{}text".
    virtual QByteArray OpenCaptionLine(qint32 start, const QByteArray& captionText) const = 0;
    // Every "{}" becomes "{end}", left to right.
    virtual QByteArray CloseCaptionLine(const QByteArray& line, qint32 end) const = 0;
    // The closed line lasts no frame: it holds "{end}{end}", or its end comes
    // before its start. No caption is stored ending before it begins.
    virtual bool LastsNoFrame(const QByteArray& closedLine, qint32 end) const = 0;
    // "{}{}text".
    virtual QByteArray ResetCaptionLine(const QByteArray& captionText) const = 0;
};

} // namespace timing
