#pragma once
// Cuewright's own messages beyond the 94 interface texts (file and player
// failures, questions of the file commands), in the languages of the string
// table, read in the current language at the moment they are shown.
#include <QString>

namespace i18n {

// Each text's English form is given; "%1"... are filled in by the caller.
enum class OwnKey {
    FileDoesNotExist,          // The file "%1" does not exist.
    PathIsFolder,              // "%1" is a folder, not a file.
    NotRegularFile,            // "%1" is not a regular file.
    FileCannotBeRead,          // The file "%1" cannot be read: %2
    FileCannotBeWritten,       // The file "%1" cannot be written: %2
    FolderOfThatName,          // a folder of that name exists.
    CreateFileQuestion,        // %1 does not exist. / Do you want to create it?
    ReplaceFileQuestion,       // %1 already exists. / Do you want to replace it?
    CaptionNotEncodable,       // The caption holds characters that the working character set (%1) cannot store. ...
    NoPlayerToOpen,            // No video player is available to open "%1".
    // The video player's messages.
    VideoNotAFile,             // "%1" is not a file.
    VideoCouldNotBeLoaded,     // "%1" could not be loaded: %2
    VideoFormatNotRecognised,  // The format of "%1" is not recognised.
    VideoNothingToPlay,        // "%1" holds no video that can be played.
    VideoCouldNotBeOpened,     // "%1" could not be opened.
    VideoTookTooLong,          // "%1" took too long to open.
    VideoHasNoVideo,           // "%1" contains no video.
    PlayerNotCreated,          // libmpv could not be created (it needs the numeric locale "C").
    PlayerOptionRefused,       // libmpv refused the option %1=%2: %3
    PlayerNotInitialised,      // libmpv could not be initialised: %1
    PlayerNoSoftwareRendering, // libmpv could not set up software rendering: %1
    // The preview font dialog: its labels and the 16 colours of its palette.
    FontFaceLabel,             // Font:
    FontSizeLabel,             // Size:
    FontBoldLabel,             // Bold
    FontColourLabel,           // Colour:
    FontSampleLabel,           // Sample
    ColourBlack,
    ColourMaroon,
    ColourGreen,
    ColourOlive,
    ColourNavy,
    ColourPurple,
    ColourTeal,
    ColourGray,
    ColourSilver,
    ColourRed,
    ColourLime,
    ColourYellow,
    ColourBlue,
    ColourFuchsia,
    ColourAqua,
    ColourWhite,
    // The video's own frame rate and the SubRip export.
    VideoFrameRateItem,        // %1 FPS (video)
    VariableFrameRate,         // variable frame rate
    CaptionsSavedForOtherRate, // the captions were saved for %1 FPS
    ExportSubRip,              // Export SubRip file...
    ExportSubRipTitle,         // Export SubRip file
    ExportLeftOut,             // Left out of the SubRip file, without a start or an end: %1
    // Files from the command line, dropped on the window and Recent files.
    RecentFilesMenu,           // Recent files
    RecentFileGone,            // The file "%1" no longer exists. It has been removed from Recent files.
    NeitherTextNorVideo,       // "%1" is neither a text or subtitle file nor a video that can be played.
    // Unsaved changes and undo.
    SaveChangesQuestion,       // The captions have changed since they were last saved. / Do you want to save the changes?
    SaveButton,                // Save
    DiscardButton,             // Discard
    UndoItem,                  // Undo
    RedoItem,                  // Redo
    // Autosave and recovery.
    RestoreAutosaveQuestion,   // Cuewright did not end normally. Captions it had not saved were kept: / %1 / Last changed: %2 / Restore them?
    RestoreButton,             // Restore
    // Files that cannot be used as they are.
    NotTextFile,               // The file "%1" is not a text file: it contains NUL bytes, as binary files do. Nothing was loaded.
    AutosaveDamaged,           // An autosave of captions that Cuewright had not saved is damaged and cannot be restored: / %1 / It was kept as %2.
    // h18audio: the sound decoded for the waveform.
    SoundNotMedia,             // "%1" cannot be read as a video or sound file.
    SoundNone,                 // "%1" has no sound.
    SoundCodecUnsupported,     // The sound of "%1" is in a format that cannot be decoded here (%2).
    SoundCodecUnknown,         // The sound of "%1" is in a format that is not known here.
    SoundNotDecoded,           // The sound of "%1" could not be decoded.
    Count
};

// The text of `key` in the language whose interface texts were loaded last
// (English before any).
QString OwnText(OwnKey key);
// The text of `key` in `languageIndex`; English for an index without texts.
QString OwnText(OwnKey key, int languageIndex);

} // namespace i18n
