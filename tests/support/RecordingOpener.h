#pragma once
// Takes the desktop's place for the length of a test: records every address
// OpenDocument hands over, so that no browser, mail program or viewer opens,
// and answers with `answer` whether a program took it.
#include "app/OpenDocument.h"

#include <QList>
#include <QUrl>
#include <functional>

class RecordingOpener {
public:
    // `onOpen`, when given, runs as each address arrives (to see what had
    // happened by then).
    explicit RecordingOpener(std::function<void(const QUrl&)> onOpen = {}) : mOnOpen(std::move(onOpen))
    {
        desktop::SetOpener([this](const QUrl& url) {
            opened.append(url);
            if (mOnOpen)
                mOnOpen(url);
            return answer;
        });
    }
    ~RecordingOpener() { desktop::SetOpener({}); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    QList<QUrl> opened;
    bool answer = true; // false: as a desktop without any program for the address

private:
    std::function<void(const QUrl&)> mOnOpen;
};
