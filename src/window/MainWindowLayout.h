#pragma once
// The layout rules applied to the main window's controls: the list, the
// splitter, the preview and the player follow the window's size, and the
// splitter follows the pointer. The rules work in twips on the outer size.
#include "window/frmMainUi.h"

#include <Qt>

class QMainWindow;
class WaveformPane;

class MainWindowLayout {
public:
    MainWindowLayout(QMainWindow* window, const Ui::frmMain& ui);

    // For a change of the window's size or state (not while minimised).
    void LayOut();
    // The panes either side of the splitter, where it is now.
    void ApplyResize();
    // The pointer moved over the splitter with `buttons` down, at `xPixels` on it.
    void DragSplitter(Qt::MouseButtons buttons, int xPixels);
    // The waveform strip, when shown, takes its height from the list and
    // the player and spans the window below them.
    void SetWaveform(WaveformPane* waveform) { mWaveform = waveform; }

private:
    QMainWindow* mWindow;
    const Ui::frmMain& mUi;
    float mSplitterLeft = 4920; // twips
    WaveformPane* mWaveform = nullptr;
};
