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
    // texts that were English in every language, and the hint for timing.
    ShortcutKeysItem,          // Shortcut keys...
    TranslatorLabel,           // Translator: %1
    FreeMemoryLine,            // Physical memory free: %1 KB
    TimingHint,                // Hold Space or Apply while the video plays to time the selected caption.
    // the caption table's columns, its timing rules and its time edits.
    TableNumberColumn,         // No.
    TableStartColumn,          // Start
    TableEndColumn,            // End
    TableDurationColumn,       // Duration
    TableCpsColumn,            // CPS
    TableTextColumn,           // Text
    RuleTooShort,              // Shorter than the minimum duration: %1 s, at least %2 s
    RuleTooLong,               // Longer than the maximum duration: %1 s, at most %2 s
    RuleGapTooSmall,           // Too close to the next caption: %1 frames apart, at least %2
    RuleTooFast,               // Faster than the maximum reading speed: %1 characters per second, at most %2
    RuleLineTooLong,           // A line longer than the maximum: %1 characters, at most %2
    EditTimeUnreadable,        // "%1" is not a time. Type a time such as 1:02.48, 62.48 or 0:01:02.480, or a frame number such as #1562.
    EditStartAfterEnd,         // The start must come before the end: the start would be %1 and the end %2.
    EditEndWithoutStart,       // This caption has no start yet: set its start before its end.
    // what a save and an export wrote, the readme window's search, an address no program opened.
    SavedCaptions,             // Saved %1 captions to %2
    SavedOneCaption,           // Saved 1 caption to %1
    ExportedCaptions,          // Exported %1 captions to %2
    ExportedOneCaption,        // Exported 1 caption to %1
    FindLabel,                 // Find:
    FindNext,                  // Next
    FindPrevious,              // Previous
    FindNotFound,              // Not found
    AddressNotOpened,          // No program on this computer opened the address. Copy it from here to open it yourself:
    // the settings file, the autosave's writes, typed captions, file names.
    SettingsNotStored,         // The settings file "%1" is not a regular file, so no settings are read from it or stored in it. ...
    AutosaveNotWritten,        // not autosaved: %1
    AutosaveWrittenAgain,      // autosaved again
    CaptionHasControlCharacter, // The caption holds a control character (U+%1, at position %2), which a caption line cannot store. ...
    FileNameUnreadable,        // The file name "%1" cannot be read: it holds bytes that are not UTF-8, shown as U+FFFD, ...
    // files of other subtitle formats.
    UnreadableSubtitleFormat,  // The file "%1" is a %2 file, which Cuewright cannot read. Nothing was loaded.
    // the sound decoded for the waveform.
    SoundNotMedia,             // "%1" cannot be read as a video or sound file.
    SoundNone,                 // "%1" has no sound.
    SoundCodecUnsupported,     // The sound of "%1" is in a format that cannot be decoded here (%2).
    SoundCodecUnknown,         // The sound of "%1" is in a format that is not known here.
    SoundNotDecoded,           // The sound of "%1" could not be decoded.
    // subtitle formats read and written, and a change of frame rate.
    CuesRead,                  // %1 cues read from the %2 file
    CuesLeftOut,               // left out: %1 empty, %2 with broken timing
    ConvertRateQuestion,       // The captions are timed for %1 FPS, but the video plays at %2 FPS. ...
    RateConverted,             // %1 captions converted from %2 to %3 FPS
    ExportWebVtt,              // Export WebVTT file...
    ExportWebVttTitle,         // Export WebVTT file
    ExportLeftOutWebVtt,       // Left out of the WebVTT file, without a start or an end or lasting no time: %1
    ExportAgainItem,           // Export again
    ChangeFrameRateItem,       // Change frame rate...
    ChangeFrameRateTitle,      // Change frame rate
    ChangeFrameRateFrom,       // From:
    ChangeFrameRateTo,         // To:
    ChangeFrameRateNote,       // Each timed caption keeps its time: ...
    FrameRateNotRead,          // "%1" is no frame rate. ...
    // the caption table's view, the timing rules dialog and the held caption's figures.
    TableViewItem,             // Show captions as a table
    TimingRulesItem,           // Timing rules...
    NextProblemItem,           // Next problem
    NoProblems,                // No caption breaks a timing rule.
    ProblemsWentRound,         // went round to the first caption that breaks a rule
    ProblemCount,              // %1 captions break timing rules
    ProblemCountOne,           // 1 caption breaks a timing rule
    EditRefusedTitle,          // The time was not changed
    RulesTitle,                // Timing rules
    RulesPreset,               // Preset:
    RulesPresetDefaults,       // The program's defaults
    RulesPresetStreaming,      // Streaming
    RulesPresetChildren,       // Children
    RulesPresetOwn,            // My own values
    RulesMinDuration,          // Minimum duration (ms):
    RulesMaxDuration,          // Maximum duration (ms):
    RulesMinGap,               // Minimum gap to the next caption (frames):
    RulesMaxCps,               // Maximum characters per second:
    RulesMaxLine,              // Maximum characters per line:
    RulesOffNote,              // A rule set to 0 is not checked. The rules only mark captions; they change none.
    HeldFigures,               // %1 s, %2 cps
    // reviewing what was timed.
    ReviewMenu,                // Review
    NextFrameItem,             // Next frame
    PreviousFrameItem,         // Previous frame
    StartEarlierItem,          // Start one frame earlier
    StartLaterItem,            // Start one frame later
    EndEarlierItem,            // End one frame earlier
    EndLaterItem,              // End one frame later
    SetStartHereItem,          // Set start here
    SetEndHereItem,            // Set end here
    FasterItem,                // Faster
    SlowerItem,                // Slower
    NormalSpeedItem,           // Normal speed
    ReplayStartItem,           // Replay around the start
    ReplayEndItem,             // Replay around the end
    PlayCaptionItem,           // Play the caption
    OverlayCaptionsItem,       // Captions over the picture
    ReplayLengthMenu,          // Replay length
    ReplaySecondsItem,         // %1 s
    ReviewKeysItem,            // Review keys...
    ReviewKeysIntro,           // Keys for reviewing the timing. Each holds Ctrl or Alt, so none of them stamps a caption:
    CaptionKeepsAFrame,        // A caption lasts at least one frame: its start stays before its end.
    NoEdgeToMove,              // The selected caption is not timed there.
    // the waveform strip.
    WaveformShowItem,          // Show waveform
    WaveformReading,           // Reading the sound: %1%
    CaptionsTimedForOtherRate, // the captions are timed for %1 FPS
    Count
};

// The text of `key` in the language whose interface texts were loaded last
// (English before any).
QString OwnText(OwnKey key);
// The text of `key` in `languageIndex`; English for an index without texts.
QString OwnText(OwnKey key, int languageIndex);

} // namespace i18n
