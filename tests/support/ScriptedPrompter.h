#pragma once
// Answers the program's dialogs from a script, recording what was asked.
#include "dialogs/modDialog.h"

#include <QList>
#include <QString>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

class ScriptedPrompter : public modDialog::Prompter {
public:
    struct Asked {
        QString kind; // "message", "input", "open", "save", "font", "address" (the address as preset)
        QString title;
        QString text;
        QString preset;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QString name; // the file name a save dialog suggests
    };

    ScriptedPrompter() { modDialog::SetPrompter(this); }
    ~ScriptedPrompter() override { modDialog::SetPrompter(nullptr); }

    // Queue the next answers, in the order the dialogs will be shown.
    void AnswerButton(QMessageBox::StandardButton b) { mButtons.push_back(b); }
    void AnswerText(const QString& t) { mTexts.push_back(t); }
    // The font dialog's answer: a font for OK, nullopt for Cancel.
    void AnswerFont(std::optional<modDialog::FontChoice> f) { mFonts.push_back(std::move(f)); }

    QList<Asked> asked;
    // The font each font dialog was opened with.
    QList<modDialog::FontChoice> fontsOffered;

    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons) override
    {
        asked.append({QStringLiteral("message"), title, text, QString(), icon, buttons});
        if (buttons == QMessageBox::Ok && mButtons.empty())
            return QMessageBox::Ok; // a plain notice needs no scripted answer
        if (mButtons.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return QMessageBox::Cancel;
        }
        const auto b = mButtons.front();
        mButtons.pop_front();
        return b;
    }
    QString Input(QWidget*, const QString& title, const QString& prompt, const QString& preset) override
    {
        asked.append({QStringLiteral("input"), title, prompt, preset});
        return Next();
    }
    QString OpenFile(QWidget*, const QString& filter, const QString& title, const QString& folder) override
    {
        asked.append({QStringLiteral("open"), title, filter, folder});
        return Next();
    }
    QString SaveFile(QWidget*, const QString& filter, const QString& title, const QString& folder,
                     const QString& name) override
    {
        asked.append({QStringLiteral("save"), title, filter, folder, QMessageBox::NoIcon, {}, name});
        return Next();
    }

    std::optional<modDialog::FontChoice> Font(QWidget*, const modDialog::FontChoice& initial) override
    {
        asked.append({QStringLiteral("font"), QString(), initial.face});
        fontsOffered.append(initial);
        if (mFonts.empty()) {
            ADD_FAILURE() << "unexpected font dialog";
            return std::nullopt;
        }
        auto f = mFonts.front();
        mFonts.pop_front();
        return f;
    }

    void Address(QWidget*, const QString& title, const QString& text, const QString& address) override
    {
        asked.append({QStringLiteral("address"), title, text, address});
    }

    // What was asked of one kind ("message", "text", ...), in order.
    QList<Asked> AskedOf(const QString& kind) const
    {
        QList<Asked> found;
        for (const auto& a : asked)
            if (a.kind == kind)
                found << a;
        return found;
    }

    int Count(const QString& kind) const
    {
        int n = 0;
        for (const auto& a : asked)
            n += a.kind == kind;
        return n;
    }

private:
    QString Next()
    {
        if (mTexts.empty()) {
            ADD_FAILURE() << "unexpected dialog";
            return QString();
        }
        const QString t = mTexts.front();
        mTexts.pop_front();
        return t;
    }
    std::deque<QMessageBox::StandardButton> mButtons;
    std::deque<QString> mTexts;
    std::deque<std::optional<modDialog::FontChoice>> mFonts;
};
