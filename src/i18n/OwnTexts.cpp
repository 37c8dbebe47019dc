// Cuewright's own messages in the languages of the string table. Each row
// holds one message in language order: English, Spanish, Dutch, Greek,
// Italian. Line breaks are CR LF, as in the messages built from the table.
#include "i18n/OwnTexts.h"

#include "i18n/StringTable.h"

#include <array>

namespace i18n {
namespace {

constexpr int kOwnLanguages = 5;
using Row = std::array<const char16_t*, kOwnLanguages>;

constexpr Row kTexts[] = {
    // FileDoesNotExist
    {u"The file \"%1\" does not exist.",
     u"El archivo \"%1\" no existe.",
     u"Het bestand \"%1\" bestaat niet.",
     u"Το αρχείο \"%1\" δεν υπάρχει.",
     u"Il file \"%1\" non esiste."},
    // PathIsFolder
    {u"\"%1\" is a folder, not a file.",
     u"\"%1\" es una carpeta, no un archivo.",
     u"\"%1\" is een map, geen bestand.",
     u"Το \"%1\" είναι φάκελος, όχι αρχείο.",
     u"\"%1\" è una cartella, non un file."},
    // NotRegularFile
    {u"\"%1\" is not a regular file.",
     u"\"%1\" no es un archivo normal.",
     u"\"%1\" is geen gewoon bestand.",
     u"Το \"%1\" δεν είναι κανονικό αρχείο.",
     u"\"%1\" non è un file normale."},
    // FileCannotBeRead
    {u"The file \"%1\" cannot be read: %2",
     u"No se puede leer el archivo \"%1\": %2",
     u"Het bestand \"%1\" kan niet worden gelezen: %2",
     u"Δεν είναι δυνατή η ανάγνωση του αρχείου \"%1\": %2",
     u"Impossibile leggere il file \"%1\": %2"},
    // FileCannotBeWritten
    {u"The file \"%1\" cannot be written: %2",
     u"No se puede escribir el archivo \"%1\": %2",
     u"Het bestand \"%1\" kan niet worden geschreven: %2",
     u"Δεν είναι δυνατή η εγγραφή του αρχείου \"%1\": %2",
     u"Impossibile scrivere il file \"%1\": %2"},
    // FolderOfThatName
    {u"a folder of that name exists.",
     u"existe una carpeta con ese nombre.",
     u"er bestaat een map met die naam.",
     u"υπάρχει φάκελος με αυτό το όνομα.",
     u"esiste una cartella con quel nome."},
    // CreateFileQuestion
    {u"%1 does not exist.\r\nDo you want to create it?",
     u"%1 no existe.\r\n¿Desea crearlo?",
     u"%1 bestaat niet.\r\nWilt u het maken?",
     u"Το %1 δεν υπάρχει.\r\nΘέλετε να δημιουργηθεί;",
     u"%1 non esiste.\r\nCrearlo?"},
    // ReplaceFileQuestion
    {u"%1 already exists.\r\nDo you want to replace it?",
     u"%1 ya existe.\r\n¿Desea reemplazarlo?",
     u"%1 bestaat al.\r\nWilt u het vervangen?",
     u"Το %1 υπάρχει ήδη.\r\nΘέλετε να αντικατασταθεί;",
     u"%1 esiste già.\r\nSostituirlo?"},
    // CaptionNotEncodable: names the Settings menu and its Language and Encoding item.
    {u"The caption holds characters that the working character set (%1) cannot store.\r\n\r\n"
     u"Please change them, or choose another character set in Settings, Language and Encoding.",
     u"El subtítulo contiene caracteres que el juego de caracteres de trabajo (%1) no puede almacenar.\r\n\r\n"
     u"Cámbielos o elija otro juego de caracteres en Configuración, Lenguaje y Codificación.",
     u"De ondertitel bevat tekens die de huidige tekenset (%1) niet kan opslaan.\r\n\r\n"
     u"Wijzig ze, of kies een andere tekenset in Instellingen, Taal en Encodering.",
     u"Ο υπότιτλος περιέχει χαρακτήρες που το σύνολο χαρακτήρων εργασίας (%1) δεν μπορεί να αποθηκεύσει.\r\n\r\n"
     u"Αλλάξτε τους ή επιλέξτε άλλο σύνολο χαρακτήρων από Ρυθμίσεις, Γλώσσα και Κωδικοποίηση.",
     u"Il sottotitolo contiene caratteri che il set di caratteri in uso (%1) non può memorizzare.\r\n\r\n"
     u"Modificarli oppure scegliere un altro set di caratteri in Impostazioni, Lingua e codifica."},
    // NoPlayerToOpen
    {u"No video player is available to open \"%1\".",
     u"No hay ningún reproductor de vídeo disponible para abrir \"%1\".",
     u"Er is geen videospeler beschikbaar om \"%1\" te openen.",
     u"Δεν υπάρχει διαθέσιμο πρόγραμμα αναπαραγωγής βίντεο για το άνοιγμα του \"%1\".",
     u"Nessun lettore video disponibile per aprire \"%1\"."},
    // VideoNotAFile
    {u"\"%1\" is not a file.",
     u"\"%1\" no es un archivo.",
     u"\"%1\" is geen bestand.",
     u"Το \"%1\" δεν είναι αρχείο.",
     u"\"%1\" non è un file."},
    // VideoCouldNotBeLoaded
    {u"\"%1\" could not be loaded: %2",
     u"No se pudo cargar \"%1\": %2",
     u"\"%1\" kon niet worden geladen: %2",
     u"Δεν ήταν δυνατή η φόρτωση του \"%1\": %2",
     u"Impossibile caricare \"%1\": %2"},
    // VideoFormatNotRecognised
    {u"The format of \"%1\" is not recognised.",
     u"No se reconoce el formato de \"%1\".",
     u"De indeling van \"%1\" wordt niet herkend.",
     u"Η μορφή του \"%1\" δεν αναγνωρίζεται.",
     u"Il formato di \"%1\" non è riconosciuto."},
    // VideoNothingToPlay
    {u"\"%1\" holds no video that can be played.",
     u"\"%1\" no contiene ningún vídeo que se pueda reproducir.",
     u"\"%1\" bevat geen video die kan worden afgespeeld.",
     u"Το \"%1\" δεν περιέχει βίντεο που να μπορεί να αναπαραχθεί.",
     u"\"%1\" non contiene alcun video riproducibile."},
    // VideoCouldNotBeOpened
    {u"\"%1\" could not be opened.",
     u"No se pudo abrir \"%1\".",
     u"\"%1\" kon niet worden geopend.",
     u"Δεν ήταν δυνατό το άνοιγμα του \"%1\".",
     u"Impossibile aprire \"%1\"."},
    // VideoTookTooLong
    {u"\"%1\" took too long to open.",
     u"\"%1\" tardó demasiado en abrirse.",
     u"Het openen van \"%1\" duurde te lang.",
     u"Το άνοιγμα του \"%1\" καθυστέρησε υπερβολικά.",
     u"L'apertura di \"%1\" ha richiesto troppo tempo."},
    // VideoHasNoVideo
    {u"\"%1\" contains no video.",
     u"\"%1\" no contiene vídeo.",
     u"\"%1\" bevat geen video.",
     u"Το \"%1\" δεν περιέχει βίντεο.",
     u"\"%1\" non contiene video."},
    // PlayerNotCreated
    {u"libmpv could not be created (it needs the numeric locale \"C\").",
     u"No se pudo crear libmpv (necesita la configuración regional numérica \"C\").",
     u"libmpv kon niet worden aangemaakt (het vereist de numerieke locale \"C\").",
     u"Δεν ήταν δυνατή η δημιουργία του libmpv (απαιτεί τις αριθμητικές τοπικές ρυθμίσεις \"C\").",
     u"Impossibile creare libmpv (richiede le impostazioni locali numeriche \"C\")."},
    // PlayerOptionRefused
    {u"libmpv refused the option %1=%2: %3",
     u"libmpv rechazó la opción %1=%2: %3",
     u"libmpv weigerde de optie %1=%2: %3",
     u"Το libmpv απέρριψε την επιλογή %1=%2: %3",
     u"libmpv ha rifiutato l'opzione %1=%2: %3"},
    // PlayerNotInitialised
    {u"libmpv could not be initialised: %1",
     u"No se pudo inicializar libmpv: %1",
     u"libmpv kon niet worden geïnitialiseerd: %1",
     u"Δεν ήταν δυνατή η αρχικοποίηση του libmpv: %1",
     u"Impossibile inizializzare libmpv: %1"},
    // PlayerNoSoftwareRendering
    {u"libmpv could not set up software rendering: %1",
     u"libmpv no pudo preparar el renderizado por software: %1",
     u"libmpv kon de software-rendering niet instellen: %1",
     u"Το libmpv δεν μπόρεσε να ρυθμίσει την απόδοση μέσω λογισμικού: %1",
     u"libmpv non è riuscito a configurare il rendering software: %1"},
    // FontFaceLabel
    {u"Font:",
     u"Fuente:",
     u"Lettertype:",
     u"Γραμματοσειρά:",
     u"Carattere:"},
    // FontSizeLabel
    {u"Size:",
     u"Tamaño:",
     u"Grootte:",
     u"Μέγεθος:",
     u"Dimensione:"},
    // FontBoldLabel
    {u"Bold",
     u"Negrita",
     u"Vet",
     u"Έντονα",
     u"Grassetto"},
    // FontColourLabel
    {u"Colour:",
     u"Color:",
     u"Kleur:",
     u"Χρώμα:",
     u"Colore:"},
    // FontSampleLabel
    {u"Sample",
     u"Ejemplo",
     u"Voorbeeld",
     u"Δείγμα",
     u"Esempio"},
    // ColourBlack
    {u"Black",
     u"Negro",
     u"Zwart",
     u"Μαύρο",
     u"Nero"},
    // ColourMaroon
    {u"Maroon",
     u"Granate",
     u"Kastanjebruin",
     u"Βυσσινί",
     u"Bordeaux"},
    // ColourGreen
    {u"Green",
     u"Verde",
     u"Groen",
     u"Πράσινο",
     u"Verde"},
    // ColourOlive
    {u"Olive",
     u"Verde oliva",
     u"Olijfgroen",
     u"Λαδί",
     u"Verde oliva"},
    // ColourNavy
    {u"Navy",
     u"Azul marino",
     u"Marineblauw",
     u"Μπλε ναυτικό",
     u"Blu marino"},
    // ColourPurple
    {u"Purple",
     u"Púrpura",
     u"Paars",
     u"Μωβ",
     u"Viola"},
    // ColourTeal
    {u"Teal",
     u"Verde azulado",
     u"Groenblauw",
     u"Γαλαζοπράσινο",
     u"Verde acqua"},
    // ColourGray
    {u"Gray",
     u"Gris",
     u"Grijs",
     u"Γκρι",
     u"Grigio"},
    // ColourSilver
    {u"Silver",
     u"Plata",
     u"Zilver",
     u"Ασημί",
     u"Argento"},
    // ColourRed
    {u"Red",
     u"Rojo",
     u"Rood",
     u"Κόκκινο",
     u"Rosso"},
    // ColourLime
    {u"Lime",
     u"Lima",
     u"Limoengroen",
     u"Λαχανί",
     u"Verde lime"},
    // ColourYellow
    {u"Yellow",
     u"Amarillo",
     u"Geel",
     u"Κίτρινο",
     u"Giallo"},
    // ColourBlue
    {u"Blue",
     u"Azul",
     u"Blauw",
     u"Μπλε",
     u"Blu"},
    // ColourFuchsia
    {u"Fuchsia",
     u"Fucsia",
     u"Magenta",
     u"Φούξια",
     u"Fucsia"},
    // ColourAqua
    {u"Aqua",
     u"Aguamarina",
     u"Cyaan",
     u"Κυανό",
     u"Azzurro"},
    // ColourWhite
    {u"White",
     u"Blanco",
     u"Wit",
     u"Λευκό",
     u"Bianco"},
    // VideoFrameRateItem: the fifth item of the frame-rate menu, the video's own rate.
    {u"%1 FPS (video)",
     u"%1 FPS (vídeo)",
     u"%1 FPS (van de video)",
     u"%1 FPS (βίντεο)",
     u"%1 FPS (del video)"},
    // VariableFrameRate: after the rate in the video's status line.
    {u"variable frame rate",
     u"velocidad de fotogramas variable",
     u"variabele framesnelheid",
     u"μεταβλητός ρυθμός καρέ",
     u"frequenza dei fotogrammi variabile"},
    // CaptionsSavedForOtherRate: the subtitle file's header names another rate than the video's.
    {u"the captions were saved for %1 FPS",
     u"los subtítulos se guardaron para %1 FPS",
     u"de ondertitels zijn opgeslagen voor %1 FPS",
     u"οι υπότιτλοι αποθηκεύτηκαν για %1 FPS",
     u"i sottotitoli sono stati salvati per %1 FPS"},
    // ExportSubRip
    {u"Export SubRip file...",
     u"Exportar archivo SubRip...",
     u"SubRip-bestand exporteren...",
     u"Εξαγωγή αρχείου SubRip...",
     u"Esporta file SubRip..."},
    // ExportSubRipTitle
    {u"Export SubRip file",
     u"Exportar archivo SubRip",
     u"SubRip-bestand exporteren",
     u"Εξαγωγή αρχείου SubRip",
     u"Esporta file SubRip"},
    // ExportLeftOut
    {u"Left out of the SubRip file, without a start or an end: %1",
     u"Omitidos del archivo SubRip por no tener inicio o fin: %1",
     u"Weggelaten uit het SubRip-bestand, zonder begin of einde: %1",
     u"Παραλείφθηκαν από το αρχείο SubRip, χωρίς αρχή ή τέλος: %1",
     u"Esclusi dal file SubRip, senza inizio o fine: %1"},
    // RecentFilesMenu: the File menu's submenu of the last files opened.
    {u"Recent files",
     u"Archivos recientes",
     u"Recente bestanden",
     u"Πρόσφατα αρχεία",
     u"File recenti"},
    // RecentFileGone: an entry of Recent files whose file is no longer there.
    {u"The file \"%1\" no longer exists. It has been removed from Recent files.",
     u"El archivo \"%1\" ya no existe. Se ha quitado de Archivos recientes.",
     u"Het bestand \"%1\" bestaat niet meer. Het is uit Recente bestanden verwijderd.",
     u"Το αρχείο \"%1\" δεν υπάρχει πια. Αφαιρέθηκε από τα Πρόσφατα αρχεία.",
     u"Il file \"%1\" non esiste più. È stato rimosso da File recenti."},
    // NeitherTextNorVideo: a file from the command line, a drop or Recent files.
    {u"\"%1\" is neither a text or subtitle file nor a video that can be played.",
     u"\"%1\" no es un archivo de texto o de subtítulos ni un vídeo que se pueda reproducir.",
     u"\"%1\" is geen tekst- of ondertitelbestand en ook geen video die kan worden afgespeeld.",
     u"Το \"%1\" δεν είναι ούτε αρχείο κειμένου ή υποτίτλων ούτε βίντεο που μπορεί να αναπαραχθεί.",
     u"\"%1\" non è né un file di testo o di sottotitoli né un video riproducibile."},
    // SaveChangesQuestion: asked before unsaved changes would be lost.
    {u"The captions have changed since they were last saved.\r\n\r\nDo you want to save the changes?",
     u"Los subtítulos han cambiado desde la última vez que se guardaron.\r\n\r\n¿Desea guardar los cambios?",
     u"De ondertitels zijn gewijzigd sinds ze voor het laatst zijn opgeslagen.\r\n\r\nWilt u de wijzigingen opslaan?",
     u"Οι υπότιτλοι έχουν αλλάξει από την τελευταία αποθήκευση.\r\n\r\nΘέλετε να αποθηκεύσετε τις αλλαγές;",
     u"I sottotitoli sono cambiati dall'ultimo salvataggio.\r\n\r\nSalvare le modifiche?"},
    // SaveButton
    {u"Save",
     u"Guardar",
     u"Opslaan",
     u"Αποθήκευση",
     u"Salva"},
    // DiscardButton
    {u"Discard",
     u"Descartar",
     u"Niet opslaan",
     u"Απόρριψη",
     u"Non salvare"},
    // UndoItem
    {u"Undo",
     u"Deshacer",
     u"Ongedaan maken",
     u"Αναίρεση",
     u"Annulla"},
    // RedoItem
    {u"Redo",
     u"Rehacer",
     u"Opnieuw",
     u"Επανάληψη",
     u"Ripeti"},
    // RestoreAutosaveQuestion: at start-up, for an autosave a program left behind.
    {u"Cuewright did not end normally. Captions it had not saved were kept:\r\n\r\n%1\r\nLast changed: %2\r\n\r\nDo you want to restore them?",
     u"Cuewright no terminó correctamente. Se conservaron subtítulos que no se habían guardado:\r\n\r\n%1\r\nÚltimo cambio: %2\r\n\r\n¿Desea restaurarlos?",
     u"Cuewright is niet normaal afgesloten. Niet-opgeslagen ondertitels zijn bewaard:\r\n\r\n%1\r\nLaatst gewijzigd: %2\r\n\r\nWilt u ze herstellen?",
     u"Το Cuewright δεν τερματίστηκε κανονικά. Διατηρήθηκαν υπότιτλοι που δεν είχαν αποθηκευτεί:\r\n\r\n%1\r\nΤελευταία αλλαγή: %2\r\n\r\nΘέλετε να τους επαναφέρετε;",
     u"Cuewright non si è chiuso correttamente. Sono stati conservati sottotitoli non salvati:\r\n\r\n%1\r\nUltima modifica: %2\r\n\r\nRipristinarli?"},
    // RestoreButton
    {u"Restore",
     u"Restaurar",
     u"Herstellen",
     u"Επαναφορά",
     u"Ripristina"},
    // NotTextFile: a binary file chosen as captions.
    {u"The file \"%1\" is not a text file: it contains NUL bytes, as binary files do. Nothing was loaded.",
     u"El archivo \"%1\" no es un archivo de texto: contiene bytes NUL, como los archivos binarios. No se ha cargado nada.",
     u"Het bestand \"%1\" is geen tekstbestand: het bevat NUL-bytes, zoals binaire bestanden. Er is niets geladen.",
     u"Το αρχείο \"%1\" δεν είναι αρχείο κειμένου: περιέχει byte NUL, όπως τα δυαδικά αρχεία. Δεν φορτώθηκε τίποτα.",
     u"Il file \"%1\" non è un file di testo: contiene byte NUL, come i file binari. Non è stato caricato nulla."},
    // AutosaveDamaged: at start-up, for an autosave left behind that cannot be read.
    {u"An autosave of captions that Cuewright had not saved is damaged and cannot be restored:\r\n\r\n%1\r\n\r\nIt was kept as %2.",
     u"Una copia automática de subtítulos que Cuewright no había guardado está dañada y no se puede restaurar:\r\n\r\n%1\r\n\r\nSe ha conservado como %2.",
     u"Een automatisch bewaarde kopie van ondertitels die Cuewright niet had opgeslagen is beschadigd en kan niet worden hersteld:\r\n\r\n%1\r\n\r\nHij is bewaard als %2.",
     u"Ένα αυτόματο αντίγραφο υποτίτλων που το Cuewright δεν είχε αποθηκεύσει είναι κατεστραμμένο και δεν μπορεί να επαναφερθεί:\r\n\r\n%1\r\n\r\nΦυλάχτηκε ως %2.",
     u"Un salvataggio automatico di sottotitoli che Cuewright non aveva salvato è danneggiato e non può essere ripristinato:\r\n\r\n%1\r\n\r\nÈ stato conservato come %2."},
    // SoundNotMedia: the waveform's file is not media that FFmpeg reads.
    {u"\"%1\" cannot be read as a video or sound file.",
     u"\"%1\" no se puede leer como archivo de vídeo o de sonido.",
     u"\"%1\" kan niet worden gelezen als video- of geluidsbestand.",
     u"Το \"%1\" δεν μπορεί να διαβαστεί ως αρχείο βίντεο ή ήχου.",
     u"\"%1\" non può essere letto come file video o audio."},
    // SoundNone
    {u"\"%1\" has no sound.",
     u"\"%1\" no tiene sonido.",
     u"\"%1\" heeft geen geluid.",
     u"Το \"%1\" δεν έχει ήχο.",
     u"\"%1\" non ha audio."},
    // SoundCodecUnsupported: %2 is the codec's name.
    {u"The sound of \"%1\" is in a format that cannot be decoded here (%2).",
     u"El sonido de \"%1\" está en un formato que aquí no se puede decodificar (%2).",
     u"Het geluid van \"%1\" heeft een indeling die hier niet kan worden gedecodeerd (%2).",
     u"Ο ήχος του \"%1\" είναι σε μορφή που δεν μπορεί να αποκωδικοποιηθεί εδώ (%2).",
     u"L'audio di \"%1\" è in un formato che qui non può essere decodificato (%2)."},
    // SoundCodecUnknown
    {u"The sound of \"%1\" is in a format that is not known here.",
     u"El sonido de \"%1\" está en un formato que aquí no se conoce.",
     u"Het geluid van \"%1\" heeft een indeling die hier niet bekend is.",
     u"Ο ήχος του \"%1\" είναι σε μορφή που δεν είναι γνωστή εδώ.",
     u"L'audio di \"%1\" è in un formato che qui non è conosciuto."},
    // SoundNotDecoded
    {u"The sound of \"%1\" could not be decoded.",
     u"No se ha podido decodificar el sonido de \"%1\".",
     u"Het geluid van \"%1\" kon niet worden gedecodeerd.",
     u"Ο ήχος του \"%1\" δεν ήταν δυνατό να αποκωδικοποιηθεί.",
     u"Non è stato possibile decodificare l'audio di \"%1\"."},
};
static_assert(std::size(kTexts) == std::size_t(OwnKey::Count), "one row for each key");

} // namespace

QString OwnText(OwnKey key)
{
    return OwnText(key, modMain::LanguageIndex());
}

QString OwnText(OwnKey key, int languageIndex)
{
    const Row& row = kTexts[std::size_t(key)];
    const int language = languageIndex >= 0 && languageIndex < kOwnLanguages ? languageIndex : 0;
    return QString::fromUtf16(row[std::size_t(language)]);
}

} // namespace i18n
