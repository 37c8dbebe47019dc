#pragma once
// The steps of a save that cannot be written, shared by the save table and
// the helper program that runs them under a file size limit: open a text
// file, stamp a caption (an unsaved change), save with the File menu, and
// report what the user was told and what the list holds.
#include "window/frmMain.h"

#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

struct SaveReport {
    bool saved = false;
    bool modifiedAfter = false; // the change is still unsaved
    QList<QByteArray> linesBefore, linesAfter;
    QList<ScriptedPrompter::Asked> messages;

    QByteArray ToJson() const
    {
        const auto lines = [](const QList<QByteArray>& list) {
            QJsonArray array;
            for (const QByteArray& l : list)
                array.append(QString::fromLatin1(l.toBase64()));
            return array;
        };
        QJsonArray shown;
        for (const auto& m : messages)
            shown.append(QJsonObject{{"text", m.text}, {"icon", int(m.icon)}});
        return QJsonDocument(QJsonObject{{"saved", saved}, {"modifiedAfter", modifiedAfter},
                                         {"before", lines(linesBefore)}, {"after", lines(linesAfter)},
                                         {"messages", shown}})
            .toJson(QJsonDocument::Compact);
    }
    static SaveReport FromJson(const QByteArray& json)
    {
        const QJsonObject o = QJsonDocument::fromJson(json).object();
        const auto lines = [](const QJsonArray& array) {
            QList<QByteArray> list;
            for (const auto& v : array)
                list.append(QByteArray::fromBase64(v.toString().toLatin1()));
            return list;
        };
        SaveReport r;
        r.saved = o["saved"].toBool();
        r.modifiedAfter = o["modifiedAfter"].toBool();
        r.linesBefore = lines(o["before"].toArray());
        r.linesAfter = lines(o["after"].toArray());
        for (const auto& v : o["messages"].toArray())
            r.messages.append({QStringLiteral("message"), QString(), v.toObject()["text"].toString(), QString(),
                               QMessageBox::Icon(v.toObject()["icon"].toInt())});
        return r;
    }
};

// Opens `textPath` (all of its lines timed, so no question is asked), stamps
// the first caption and saves it as `target` through the window's commands.
inline SaveReport SaveThroughTheWindow(const QString& textPath, const QString& target)
{
    modMain::LoadInterfaceTexts(0);
    ScriptedPrompter prompts;
    auto* player = new FakePlayer;
    const auto form = std::make_unique<frmMain>(player);
    form->ApplyTexts();
    prompts.AnswerText(textPath);
    form->Controls().mnuOpenText->trigger();
    player->setPlaybackState(FakePlayer::Playing);
    player->setPosition(100);
    form->SetListIndex(0);
    form->ButtonDown();
    player->setPosition(160);
    form->ButtonUp();
    player->setPlaybackState(FakePlayer::Paused);

    SaveReport report;
    report.linesBefore = form->Captions()->lines();
    prompts.asked.clear();
    prompts.AnswerText(target);
    report.saved = form->SaveSubtitleFile();
    report.linesAfter = form->Captions()->lines();
    report.modifiedAfter = form->History()->IsModified();
    for (const auto& a : prompts.asked)
        if (a.kind == QLatin1String("message"))
            report.messages.append(a);
    return report;
}
