#pragma once
// The settings file's format: the INI syntax that Qt's INI reader and writer
// use (sections, keys with "%XX" escapes, values with quotes and backslash
// escapes, ";" comments), with every value read and written as text. Qt's
// own reader turns a value "@Variant(...)", "@ByteArray(...)" or "@Rect(...)"
// into typed data, and a count inside one can ask for gigabytes; here such a
// value is the text it reads as. Qt Core only.
#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QSettings>
#include <QString>

namespace settings {

// Texts by their full key, "Group/Key" (a key of [General] has no group),
// as QSettings names it: no "/" at either end, none doubled.
using TextMap = QMap<QString, QString>;

// The keys and texts of an INI file. It never fails: a line without "=" is
// passed over, and of a key given twice the last value counts. A text that
// Qt's writer marked by doubling its leading "@" comes back with one "@".
TextMap ParseIni(QByteArrayView bytes);

// An INI file holding `texts`, which ParseIni and Qt's own INI reader both
// read back as the same texts (a leading "@" is doubled, so that Qt's reader
// takes no text for typed data).
QByteArray IniBytes(const TextMap& texts);

// The QSettings format that reads and writes with ParseIni and IniBytes,
// for files named "*.ini"; registered on first use.
QSettings::Format TextIniFormat();

} // namespace settings
