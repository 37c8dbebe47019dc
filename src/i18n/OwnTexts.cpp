// Cuewright's own messages in the languages of the string table. Each row
// holds one message in language order: English, Spanish, Dutch, Greek,
// Italian. Line breaks are CR LF, as in the messages built from the table.
#include "i18n/OwnTexts.h"

#include "i18n/StringTable.h"

#include <array>

namespace i18n {
namespace {

// Both the width of each row and the limit OwnText checks a language index against, so the two
// cannot drift apart. Raising it to 6 makes room for a sixth string but does not ask for one: a
// row still holding five strings compiles, and its last pointer is null. A new language therefore
// needs its string added to each row in the same change, in the column that matches its language
// index. Lowering the number fails to compile, because the rows then have too many strings.
constexpr int kOwnLanguages = 5;
using Row = std::array<const char16_t*, kOwnLanguages>;

// Rows are found by position alone: the row at index n belongs to the key whose value is n, and
// the key names in the comments are for the reader. A message is added, moved or removed here and
// in OwnKey together. Adjacent literals without a comma between them form one string, which the
// longer messages use to spread a text over two lines; a comma lost between two languages would
// join them and shift the later ones. Every translation keeps the %1, %2 and %3 of its English
// text, though their order in the sentence may differ.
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
    // ShortcutKeysItem: the Help menu's item.
    {u"Shortcut keys...",
     u"Teclas de acceso rápido...",
     u"Sneltoetsen...",
     u"Πλήκτρα συντόμευσης...",
     u"Tasti di scelta rapida..."},
    // TranslatorLabel: the Language and Encoding dialog's credit; %1 is interface text 84.
    {u"Translator: %1",
     u"Traducción: %1",
     u"Vertaling: %1",
     u"Μετάφραση: %1",
     u"Traduzione: %1"},
    // FreeMemoryLine: the About box; %1 is the number of kilobytes.
    {u"Physical memory free: %1 KB",
     u"Memoria física libre: %1 KB",
     u"Vrij fysiek geheugen: %1 KB",
     u"Ελεύθερη φυσική μνήμη: %1 KB",
     u"Memoria fisica libera: %1 KB"},
    // TimingHint: on the status line once both files are open; Apply is interface text 39.
    {u"Hold Space or Apply while the video plays to time the selected caption.",
     u"Mantenga pulsado Espacio o Aplicar durante el vídeo para sincronizar el subtítulo seleccionado.",
     u"Houd Spatie of Toepassen ingedrukt terwijl de video speelt om de gekozen ondertitel te timen.",
     u"Κρατήστε πατημένο το Διάστημα ή την Εφαρμογή όσο παίζει το βίντεο για να συγχρονίσετε τον επιλεγμένο υπότιτλο.",
     u"Tenere premuto Spazio o Applica durante il video per sincronizzare il sottotitolo selezionato."},
    // the caption table's columns, its timing rules and its time edits.
    // TableNumberColumn
    {u"No.",
     u"N.º",
     u"Nr.",
     u"Α/Α",
     u"N."},
    // TableStartColumn
    {u"Start",
     u"Inicio",
     u"Begin",
     u"Έναρξη",
     u"Inizio"},
    // TableEndColumn
    {u"End",
     u"Fin",
     u"Einde",
     u"Λήξη",
     u"Fine"},
    // TableDurationColumn
    {u"Duration",
     u"Duración",
     u"Duur",
     u"Διάρκεια",
     u"Durata"},
    // TableCpsColumn: characters per second
    {u"CPS",
     u"Car./s",
     u"Tek./s",
     u"Χαρ./δ",
     u"Car./s"},
    // TableTextColumn
    {u"Text",
     u"Texto",
     u"Tekst",
     u"Κείμενο",
     u"Testo"},
    // RuleTooShort: the caption's duration and the rule's, in seconds.
    {u"Shorter than the minimum duration: %1 s, at least %2 s",
     u"Más corto que la duración mínima: %1 s, al menos %2 s",
     u"Korter dan de minimale duur: %1 s, minstens %2 s",
     u"Συντομότερος από την ελάχιστη διάρκεια: %1 s, τουλάχιστον %2 s",
     u"Più breve della durata minima: %1 s, almeno %2 s"},
    // RuleTooLong
    {u"Longer than the maximum duration: %1 s, at most %2 s",
     u"Más largo que la duración máxima: %1 s, como mucho %2 s",
     u"Langer dan de maximale duur: %1 s, hoogstens %2 s",
     u"Μεγαλύτερος από τη μέγιστη διάρκεια: %1 s, το πολύ %2 s",
     u"Più lungo della durata massima: %1 s, al massimo %2 s"},
    // RuleGapTooSmall: frames from this caption's end to the next one's start.
    {u"Too close to the next caption: %1 frames apart, at least %2",
     u"Demasiado cerca del subtítulo siguiente: %1 fotogramas de separación, al menos %2",
     u"Te dicht bij de volgende ondertitel: %1 frames ertussen, minstens %2",
     u"Πολύ κοντά στον επόμενο υπότιτλο: απέχει %1 καρέ, τουλάχιστον %2",
     u"Troppo vicino al sottotitolo successivo: %1 fotogrammi di distanza, almeno %2"},
    // RuleTooFast
    {u"Faster than the maximum reading speed: %1 characters per second, at most %2",
     u"Más rápido que la velocidad de lectura máxima: %1 caracteres por segundo, como mucho %2",
     u"Sneller dan de maximale leessnelheid: %1 tekens per seconde, hoogstens %2",
     u"Ταχύτερος από τη μέγιστη ταχύτητα ανάγνωσης: %1 χαρακτήρες ανά δευτερόλεπτο, το πολύ %2",
     u"Più veloce della velocità di lettura massima: %1 caratteri al secondo, al massimo %2"},
    // RuleLineTooLong
    {u"A line longer than the maximum: %1 characters, at most %2",
     u"Una línea más larga que el máximo: %1 caracteres, como mucho %2",
     u"Een regel langer dan het maximum: %1 tekens, hoogstens %2",
     u"Γραμμή μεγαλύτερη από το μέγιστο: %1 χαρακτήρες, το πολύ %2",
     u"Una riga più lunga del massimo: %1 caratteri, al massimo %2"},
    // EditTimeUnreadable: what was typed into a start or end cell.
    {u"\"%1\" is not a time. Type a time such as 1:02.48, 62.48 or 0:01:02.480, or a frame number such as #1562.",
     u"\"%1\" no es un tiempo. Escriba un tiempo como 1:02.48, 62.48 o 0:01:02.480, o un número de fotograma como #1562.",
     u"\"%1\" is geen tijd. Typ een tijd zoals 1:02.48, 62.48 of 0:01:02.480, of een framenummer zoals #1562.",
     u"Το \"%1\" δεν είναι χρόνος. Πληκτρολογήστε έναν χρόνο όπως 1:02.48, 62.48 ή 0:01:02.480, ή έναν αριθμό καρέ όπως #1562.",
     u"\"%1\" non è un tempo. Digitare un tempo come 1:02.48, 62.48 o 0:01:02.480, oppure un numero di fotogramma come #1562."},
    // EditStartAfterEnd: both as the table shows them, "0:01:02.480 (1562)".
    {u"The start must come before the end: the start would be %1 and the end %2.",
     u"El inicio debe ir antes del fin: el inicio sería %1 y el fin %2.",
     u"Het begin moet vóór het einde liggen: het begin zou %1 zijn en het einde %2.",
     u"Η έναρξη πρέπει να είναι πριν από τη λήξη: η έναρξη θα ήταν %1 και η λήξη %2.",
     u"L'inizio deve precedere la fine: l'inizio sarebbe %1 e la fine %2."},
    // EditEndWithoutStart
    {u"This caption has no start yet: set its start before its end.",
     u"Este subtítulo aún no tiene inicio: fije su inicio antes que su fin.",
     u"Deze ondertitel heeft nog geen begin: stel eerst het begin in en dan het einde.",
     u"Αυτός ο υπότιτλος δεν έχει ακόμη έναρξη: ορίστε την έναρξή του πριν από τη λήξη.",
     u"Questo sottotitolo non ha ancora un inizio: impostarne l'inizio prima della fine."},
    // SavedCaptions: on the status line after a save, %2 the file's path.
    {u"Saved %1 captions to %2",
     u"Se guardaron %1 subtítulos en %2",
     u"%1 ondertitels opgeslagen in %2",
     u"Αποθηκεύτηκαν %1 υπότιτλοι στο %2",
     u"Salvati %1 sottotitoli in %2"},
    // SavedOneCaption
    {u"Saved 1 caption to %1",
     u"Se guardó 1 subtítulo en %1",
     u"1 ondertitel opgeslagen in %1",
     u"Αποθηκεύτηκε 1 υπότιτλος στο %1",
     u"Salvato 1 sottotitolo in %1"},
    // ExportedCaptions: on the status line after a SubRip export.
    {u"Exported %1 captions to %2",
     u"Se exportaron %1 subtítulos a %2",
     u"%1 ondertitels geëxporteerd naar %2",
     u"Εξήχθησαν %1 υπότιτλοι στο %2",
     u"Esportati %1 sottotitoli in %2"},
    // ExportedOneCaption
    {u"Exported 1 caption to %1",
     u"Se exportó 1 subtítulo a %1",
     u"1 ondertitel geëxporteerd naar %1",
     u"Εξήχθη 1 υπότιτλος στο %1",
     u"Esportato 1 sottotitolo in %1"},
    // FindLabel: the readme window's search field.
    {u"Find:",
     u"Buscar:",
     u"Zoeken:",
     u"Εύρεση:",
     u"Trova:"},
    // FindNext
    {u"Next",
     u"Siguiente",
     u"Volgende",
     u"Επόμενο",
     u"Successivo"},
    // FindPrevious
    {u"Previous",
     u"Anterior",
     u"Vorige",
     u"Προηγούμενο",
     u"Precedente"},
    // FindNotFound
    {u"Not found",
     u"No encontrado",
     u"Niet gevonden",
     u"Δεν βρέθηκε",
     u"Non trovato"},
    // AddressNotOpened: above a web or mail address, in a field to copy it from.
    {u"No program on this computer opened the address. Copy it from here to open it yourself:",
     u"Ningún programa de este equipo abrió la dirección. Cópiela desde aquí para abrirla usted mismo:",
     u"Geen programma op deze computer heeft het adres geopend. Kopieer het hier om het zelf te openen:",
     u"Κανένα πρόγραμμα σε αυτόν τον υπολογιστή δεν άνοιξε τη διεύθυνση. Αντιγράψτε την από εδώ για να την ανοίξετε μόνοι σας:",
     u"Nessun programma di questo computer ha aperto l'indirizzo. Copiarlo da qui per aprirlo da sé:"},
    // SettingsNotStored: at start-up, when Tavrel.ini is a pipe, a device, a folder or a link to none.
    {u"The settings file \"%1\" is not a regular file, so no settings are read from it or stored in it. Cuewright starts with its usual settings, and the choices you make are not kept.",
     u"El archivo de configuración \"%1\" no es un archivo normal, así que no se lee ni se guarda en él ninguna configuración. Cuewright empieza con su configuración habitual y las opciones que elija no se conservarán.",
     u"Het instellingenbestand \"%1\" is geen gewoon bestand, dus er worden geen instellingen uit gelezen of in opgeslagen. Cuewright start met de gebruikelijke instellingen en de keuzes die u maakt worden niet bewaard.",
     u"Το αρχείο ρυθμίσεων \"%1\" δεν είναι κανονικό αρχείο, επομένως δεν διαβάζονται ούτε αποθηκεύονται ρυθμίσεις σε αυτό. Το Cuewright ξεκινά με τις συνήθεις ρυθμίσεις και οι επιλογές σας δεν θα διατηρηθούν.",
     u"Il file delle impostazioni \"%1\" non è un file normale, quindi nessuna impostazione viene letta da esso o salvata in esso. Cuewright si avvia con le impostazioni consuete e le scelte fatte non verranno conservate."},
    // AutosaveNotWritten: a note on the text file's status line, short as the line is; %1 the system's reason.
    {u"not autosaved: %1",
     u"sin copia automática: %1",
     u"niet automatisch bewaard: %1",
     u"χωρίς αυτόματο αντίγραφο: %1",
     u"salvataggio automatico non riuscito: %1"},
    // AutosaveWrittenAgain: the note once a write works after a failure.
    {u"autosaved again",
     u"de nuevo con copia automática",
     u"weer automatisch bewaard",
     u"ξανά με αυτόματο αντίγραφο",
     u"di nuovo salvato automaticamente"},
    // CaptionHasControlCharacter: typed or pasted into the Add or Edit box; the box opens again.
    {u"The caption holds a control character (U+%1, at position %2), which a caption line cannot store.\r\n\r\n"
     u"Please remove it. Line breaks are kept as |.",
     u"El subtítulo contiene un carácter de control (U+%1, en la posición %2) que una línea de subtítulo no puede almacenar.\r\n\r\n"
     u"Elimínelo. Los saltos de línea se conservan como |.",
     u"De ondertitel bevat een stuurteken (U+%1, op positie %2) dat een ondertitelregel niet kan opslaan.\r\n\r\n"
     u"Verwijder het. Regeleinden blijven bewaard als |.",
     u"Ο υπότιτλος περιέχει χαρακτήρα ελέγχου (U+%1, στη θέση %2), τον οποίο μια γραμμή υποτίτλου δεν μπορεί να αποθηκεύσει.\r\n\r\n"
     u"Αφαιρέστε τον. Οι αλλαγές γραμμής διατηρούνται ως |.",
     u"Il sottotitolo contiene un carattere di controllo (U+%1, alla posizione %2) che una riga di sottotitolo non può memorizzare.\r\n\r\n"
     u"Rimuoverlo. Gli a capo vengono conservati come |."},
    // FileNameUnreadable: a name that reached the program with U+FFFD for bytes that are not UTF-8.
    {u"The file name \"%1\" cannot be read: it holds bytes that are not UTF-8, shown as \uFFFD, and no file goes by the name as it was read. Give the file a name in UTF-8, or open it from the command line.",
     u"No se puede leer el nombre de archivo \"%1\": contiene bytes que no son UTF-8, mostrados como \uFFFD, y ningún archivo lleva el nombre tal como se leyó. Dé al archivo un nombre en UTF-8 o ábralo desde la línea de órdenes.",
     u"De bestandsnaam \"%1\" kan niet worden gelezen: hij bevat bytes die geen UTF-8 zijn, getoond als \uFFFD, en geen bestand heeft de naam zoals die gelezen is. Geef het bestand een naam in UTF-8, of open het vanaf de opdrachtregel.",
     u"Το όνομα αρχείου \"%1\" δεν μπορεί να διαβαστεί: περιέχει byte που δεν είναι UTF-8, που εμφανίζονται ως \uFFFD, και κανένα αρχείο δεν έχει το όνομα όπως διαβάστηκε. Δώστε στο αρχείο όνομα σε UTF-8 ή ανοίξτε το από τη γραμμή εντολών.",
     u"Impossibile leggere il nome del file \"%1\": contiene byte che non sono UTF-8, mostrati come \uFFFD, e nessun file ha il nome così come è stato letto. Dare al file un nome in UTF-8 oppure aprirlo dalla riga di comando."},
    // UnreadableSubtitleFormat: a subtitle file of a format that is told but not read; %2 is its name.
    {u"The file \"%1\" is a %2 file, which Cuewright cannot read. Nothing was loaded.",
     u"El archivo \"%1\" es un archivo %2, que Cuewright no puede leer. No se ha cargado nada.",
     u"Het bestand \"%1\" is een %2-bestand, dat Cuewright niet kan lezen. Er is niets geladen.",
     u"Το αρχείο \"%1\" είναι αρχείο %2, που το Cuewright δεν μπορεί να διαβάσει. Δεν φορτώθηκε τίποτα.",
     u"Il file \"%1\" è un file %2, che Cuewright non può leggere. Non è stato caricato nulla."},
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
    // CuesRead: the status line after opening a SubRip, WebVTT or SubStation file.
    {u"%1 cues read from the %2 file",
     u"%1 subtítulos leídos del archivo %2",
     u"%1 ondertitels gelezen uit het %2-bestand",
     u"%1 υπότιτλοι διαβάστηκαν από το αρχείο %2",
     u"%1 sottotitoli letti dal file %2"},
    // CuesLeftOut: after CuesRead when cues were left out.
    {u"left out: %1 empty, %2 with broken timing",
     u"omitidos: %1 vacíos, %2 con tiempos dañados",
     u"weggelaten: %1 leeg, %2 met een kapotte tijd",
     u"παραλείφθηκαν: %1 κενοί, %2 με χαλασμένους χρόνους",
     u"esclusi: %1 vuoti, %2 con tempi danneggiati"},
    // ConvertRateQuestion: a video of another rate than the captions' frames.
    {u"The captions are timed for %1 FPS, but the video plays at %2 FPS.\r\n\r\nConvert the captions to %2 FPS, keeping their times? Undo takes the conversion back.",
     u"Los subtítulos están sincronizados para %1 FPS, pero el vídeo se reproduce a %2 FPS.\r\n\r\n¿Convertir los subtítulos a %2 FPS conservando sus tiempos? Deshacer anula la conversión.",
     u"De ondertitels zijn getimed voor %1 FPS, maar de video speelt af met %2 FPS.\r\n\r\nDe ondertitels omzetten naar %2 FPS met behoud van hun tijden? Ongedaan maken draait de omzetting terug.",
     u"Οι υπότιτλοι είναι συγχρονισμένοι για %1 FPS, αλλά το βίντεο παίζει με %2 FPS.\r\n\r\nΜετατροπή των υποτίτλων σε %2 FPS διατηρώντας τους χρόνους τους; Η αναίρεση ακυρώνει τη μετατροπή.",
     u"I sottotitoli sono sincronizzati per %1 FPS, ma il video è a %2 FPS.\r\n\r\nConvertire i sottotitoli a %2 FPS mantenendo i loro tempi? Annulla revoca la conversione."},
    // RateConverted: the status line after a change of frame rate.
    {u"%1 captions converted from %2 to %3 FPS",
     u"%1 subtítulos convertidos de %2 a %3 FPS",
     u"%1 ondertitels omgezet van %2 naar %3 FPS",
     u"%1 υπότιτλοι μετατράπηκαν από %2 σε %3 FPS",
     u"%1 sottotitoli convertiti da %2 a %3 FPS"},
    // ExportWebVtt: the File menu item.
    {u"Export WebVTT file...",
     u"Exportar archivo WebVTT...",
     u"WebVTT-bestand exporteren...",
     u"Εξαγωγή αρχείου WebVTT...",
     u"Esporta file WebVTT..."},
    // ExportWebVttTitle: its save dialog's title.
    {u"Export WebVTT file",
     u"Exportar archivo WebVTT",
     u"WebVTT-bestand exporteren",
     u"Εξαγωγή αρχείου WebVTT",
     u"Esporta file WebVTT"},
    // ExportLeftOutWebVtt: the status line after a WebVTT export.
    {u"Left out of the WebVTT file, without a start or an end or lasting no time: %1",
     u"Omitidos del archivo WebVTT por no tener inicio o fin o no durar nada: %1",
     u"Weggelaten uit het WebVTT-bestand, zonder begin of einde of zonder duur: %1",
     u"Παραλείφθηκαν από το αρχείο WebVTT, χωρίς αρχή ή τέλος ή χωρίς διάρκεια: %1",
     u"Esclusi dal file WebVTT, senza inizio o fine o senza durata: %1"},
    // ExportAgainItem: the File menu item that repeats the last export.
    {u"Export again",
     u"Exportar de nuevo",
     u"Opnieuw exporteren",
     u"Εξαγωγή ξανά",
     u"Esporta di nuovo"},
    // ChangeFrameRateItem: the Actions menu item.
    {u"Change frame rate...",
     u"Cambiar la velocidad de fotogramas...",
     u"Framerate wijzigen...",
     u"Αλλαγή ρυθμού καρέ...",
     u"Cambia frequenza dei fotogrammi..."},
    // ChangeFrameRateTitle: its dialog's title.
    {u"Change frame rate",
     u"Cambiar la velocidad de fotogramas",
     u"Framerate wijzigen",
     u"Αλλαγή ρυθμού καρέ",
     u"Cambia frequenza dei fotogrammi"},
    // ChangeFrameRateFrom: the dialog's first rate.
    {u"&From:",
     u"&De:",
     u"&Van:",
     u"&Από:",
     u"&Da:"},
    // ChangeFrameRateTo: the dialog's second rate.
    {u"&To:",
     u"&A:",
     u"&Naar:",
     u"&Σε:",
     u"&A:"},
    // ChangeFrameRateNote: the dialog's explanation.
    {u"Each timed caption keeps its time: its frames are counted anew at the new rate, which is then the rate in use. Type a rate as 23.976, 24000/1001 or 25.",
     u"Cada subtítulo sincronizado conserva su tiempo: sus fotogramas se cuentan de nuevo a la nueva velocidad, que pasa a ser la velocidad en uso. Escriba una velocidad como 23.976, 24000/1001 o 25.",
     u"Elke getimede ondertitel houdt zijn tijd: zijn frames worden opnieuw geteld bij de nieuwe framerate, die daarna in gebruik is. Typ een framerate als 23.976, 24000/1001 of 25.",
     u"Κάθε συγχρονισμένος υπότιτλος κρατά τον χρόνο του: τα καρέ του μετρώνται ξανά με τον νέο ρυθμό, που γίνεται ο ρυθμός σε χρήση. Πληκτρολογήστε έναν ρυθμό όπως 23.976, 24000/1001 ή 25.",
     u"Ogni sottotitolo sincronizzato mantiene il suo tempo: i suoi fotogrammi sono ricontati alla nuova frequenza, che diventa quella in uso. Scrivere una frequenza come 23.976, 24000/1001 o 25."},
    // FrameRateNotRead: a rate typed in the dialog that cannot be read.
    {u"\"%1\" is not a frame rate. Type it as 23.976, 24000/1001 or 25.",
     u"\"%1\" no es una velocidad de fotogramas. Escríbala como 23.976, 24000/1001 o 25.",
     u"\"%1\" is geen framerate. Typ hem als 23.976, 24000/1001 of 25.",
     u"Το \"%1\" δεν είναι ρυθμός καρέ. Πληκτρολογήστε τον όπως 23.976, 24000/1001 ή 25.",
     u"\"%1\" non è una frequenza dei fotogrammi. Scriverla come 23.976, 24000/1001 o 25."},
    // TableViewItem: the Settings menu item that shows the table in place of the lines.
    {u"Show captions as a table",
     u"Mostrar los subtítulos como tabla",
     u"Ondertitels als tabel tonen",
     u"Εμφάνιση υποτίτλων ως πίνακα",
     u"Mostra i sottotitoli come tabella"},
    // TimingRulesItem
    {u"Timing rules...",
     u"Reglas de tiempos...",
     u"Timingregels...",
     u"Κανόνες χρονισμού...",
     u"Regole di temporizzazione..."},
    // NextProblemItem: the Actions menu item that selects the next caption breaking a rule.
    {u"Next problem",
     u"Siguiente problema",
     u"Volgend probleem",
     u"Επόμενο πρόβλημα",
     u"Problema successivo"},
    // NoProblems
    {u"No caption breaks a timing rule.",
     u"Ningún subtítulo incumple una regla de tiempos.",
     u"Geen ondertitel overtreedt een timingregel.",
     u"Κανένας υπότιτλος δεν παραβιάζει κανόνα χρονισμού.",
     u"Nessun sottotitolo viola una regola di temporizzazione."},
    // ProblemsWentRound: a status note; the search went past the last caption to the top.
    {u"went round to the first caption that breaks a rule",
     u"se ha vuelto al primer subtítulo que incumple una regla",
     u"terug naar de eerste ondertitel die een regel overtreedt",
     u"επιστροφή στον πρώτο υπότιτλο που παραβιάζει κανόνα",
     u"tornato al primo sottotitolo che viola una regola"},
    // ProblemCount: on the text file's status line.
    {u"%1 captions break timing rules",
     u"%1 subtítulos incumplen reglas de tiempos",
     u"%1 ondertitels overtreden timingregels",
     u"%1 υπότιτλοι παραβιάζουν κανόνες χρονισμού",
     u"%1 sottotitoli violano regole di temporizzazione"},
    // ProblemCountOne
    {u"1 caption breaks a timing rule",
     u"1 subtítulo incumple una regla de tiempos",
     u"1 ondertitel overtreedt een timingregel",
     u"1 υπότιτλος παραβιάζει κανόνα χρονισμού",
     u"1 sottotitolo viola una regola di temporizzazione"},
    // EditRefusedTitle: the start of the message for an edit of a time cell that was refused.
    {u"The time was not changed.",
     u"No se ha cambiado el tiempo.",
     u"De tijd is niet gewijzigd.",
     u"Ο χρόνος δεν άλλαξε.",
     u"L'orario non è stato modificato."},
    // RulesTitle: the dialog's title.
    {u"Timing rules",
     u"Reglas de tiempos",
     u"Timingregels",
     u"Κανόνες χρονισμού",
     u"Regole di temporizzazione"},
    // RulesPreset
    {u"Preset:",
     u"Predefinido:",
     u"Voorinstelling:",
     u"Προεπιλογή:",
     u"Predefinito:"},
    // RulesPresetDefaults: the duration boxes' design values, nothing else checked.
    {u"The program's defaults",
     u"Valores del programa",
     u"Standaardwaarden van het programma",
     u"Προεπιλογές του προγράμματος",
     u"Valori predefiniti del programma"},
    // RulesPresetStreaming
    {u"Streaming",
     u"Plataformas de streaming",
     u"Streamingdiensten",
     u"Ροή (streaming)",
     u"Servizi di streaming"},
    // RulesPresetChildren
    {u"Children",
     u"Infantil",
     u"Kinderen",
     u"Παιδικά",
     u"Bambini"},
    // RulesPresetOwn
    {u"My own values",
     u"Mis propios valores",
     u"Mijn eigen waarden",
     u"Δικές μου τιμές",
     u"I miei valori"},
    // RulesMinDuration
    {u"Minimum duration (ms):",
     u"Duración mínima (ms):",
     u"Minimale duur (ms):",
     u"Ελάχιστη διάρκεια (ms):",
     u"Durata minima (ms):"},
    // RulesMaxDuration
    {u"Maximum duration (ms):",
     u"Duración máxima (ms):",
     u"Maximale duur (ms):",
     u"Μέγιστη διάρκεια (ms):",
     u"Durata massima (ms):"},
    // RulesMinGap
    {u"Minimum gap to the next caption (frames):",
     u"Separación mínima con el siguiente (fotogramas):",
     u"Minimale ruimte tot de volgende (frames):",
     u"Ελάχιστο κενό ως τον επόμενο (καρέ):",
     u"Distanza minima dal successivo (fotogrammi):"},
    // RulesMaxCps
    {u"Maximum characters per second:",
     u"Máximo de caracteres por segundo:",
     u"Maximaal aantal tekens per seconde:",
     u"Μέγιστοι χαρακτήρες ανά δευτερόλεπτο:",
     u"Massimo di caratteri al secondo:"},
    // RulesMaxLine
    {u"Maximum characters per line:",
     u"Máximo de caracteres por línea:",
     u"Maximaal aantal tekens per regel:",
     u"Μέγιστοι χαρακτήρες ανά γραμμή:",
     u"Massimo di caratteri per riga:"},
    // RulesOffNote
    {u"A rule set to 0 is not checked. The rules only mark captions; they change none.",
     u"Una regla a 0 no se comprueba. Las reglas solo marcan subtítulos; no cambian ninguno.",
     u"Een regel op 0 wordt niet gecontroleerd. De regels markeren alleen ondertitels; ze wijzigen er geen.",
     u"Κανόνας με τιμή 0 δεν ελέγχεται. Οι κανόνες μόνο σημειώνουν υπότιτλους· δεν αλλάζουν κανέναν.",
     u"Una regola a 0 non viene controllata. Le regole segnano soltanto i sottotitoli; non ne cambiano nessuno."},
    // HeldFigures: the held caption's running duration in seconds and its characters per second.
    {u"%1 s · %2 cps",
     u"%1 s · %2 car./s",
     u"%1 s · %2 tek./s",
     u"%1 s · %2 χαρ./δ",
     u"%1 s · %2 car./s"},
    // ReviewMenu
    {u"Review",
     u"Revisar",
     u"Controleren",
     u"Έλεγχος",
     u"Revisione"},
    // NextFrameItem
    {u"Next frame",
     u"Fotograma siguiente",
     u"Volgend beeld",
     u"Επόμενο καρέ",
     u"Fotogramma successivo"},
    // PreviousFrameItem
    {u"Previous frame",
     u"Fotograma anterior",
     u"Vorig beeld",
     u"Προηγούμενο καρέ",
     u"Fotogramma precedente"},
    // StartEarlierItem
    {u"Start one frame earlier",
     u"Inicio un fotograma antes",
     u"Begin één beeld eerder",
     u"Αρχή ένα καρέ νωρίτερα",
     u"Inizio un fotogramma prima"},
    // StartLaterItem
    {u"Start one frame later",
     u"Inicio un fotograma después",
     u"Begin één beeld later",
     u"Αρχή ένα καρέ αργότερα",
     u"Inizio un fotogramma dopo"},
    // EndEarlierItem
    {u"End one frame earlier",
     u"Final un fotograma antes",
     u"Einde één beeld eerder",
     u"Τέλος ένα καρέ νωρίτερα",
     u"Fine un fotogramma prima"},
    // EndLaterItem
    {u"End one frame later",
     u"Final un fotograma después",
     u"Einde één beeld later",
     u"Τέλος ένα καρέ αργότερα",
     u"Fine un fotogramma dopo"},
    // SetStartHereItem
    {u"Set start here",
     u"Poner el inicio aquí",
     u"Begin hier zetten",
     u"Ορισμός αρχής εδώ",
     u"Imposta l'inizio qui"},
    // SetEndHereItem
    {u"Set end here",
     u"Poner el final aquí",
     u"Einde hier zetten",
     u"Ορισμός τέλους εδώ",
     u"Imposta la fine qui"},
    // FasterItem
    {u"Faster",
     u"Más rápido",
     u"Sneller",
     u"Πιο γρήγορα",
     u"Più veloce"},
    // SlowerItem
    {u"Slower",
     u"Más lento",
     u"Langzamer",
     u"Πιο αργά",
     u"Più lento"},
    // NormalSpeedItem
    {u"Normal speed",
     u"Velocidad normal",
     u"Normale snelheid",
     u"Κανονική ταχύτητα",
     u"Velocità normale"},
    // ReplayStartItem
    {u"Replay around the start",
     u"Repetir alrededor del inicio",
     u"Rond het begin herhalen",
     u"Επανάληψη γύρω από την αρχή",
     u"Riproduci attorno all'inizio"},
    // ReplayEndItem
    {u"Replay around the end",
     u"Repetir alrededor del final",
     u"Rond het einde herhalen",
     u"Επανάληψη γύρω από το τέλος",
     u"Riproduci attorno alla fine"},
    // PlayCaptionItem
    {u"Play the caption",
     u"Reproducir el subtítulo",
     u"Ondertitel afspelen",
     u"Αναπαραγωγή του υποτίτλου",
     u"Riproduci il sottotitolo"},
    // OverlayCaptionsItem
    {u"Captions over the picture",
     u"Subtítulos sobre la imagen",
     u"Ondertitels over het beeld",
     u"Υπότιτλοι πάνω στην εικόνα",
     u"Sottotitoli sull'immagine"},
    // ReplayLengthMenu
    {u"Replay length",
     u"Duración de la repetición",
     u"Lengte van de herhaling",
     u"Διάρκεια επανάληψης",
     u"Durata della ripetizione"},
    // ReplaySecondsItem
    {u"%1 s",
     u"%1 seg.",
     u"%1 sec.",
     u"%1 δευτ.",
     u"%1 sec."},
    // ReviewKeysItem
    {u"Review keys...",
     u"Teclas de revisión...",
     u"Controletoetsen...",
     u"Πλήκτρα ελέγχου...",
     u"Tasti di revisione..."},
    // ReviewKeysIntro
    {u"Keys for reviewing the timing. Each holds Ctrl or Alt, so none of them stamps a caption:",
     u"Teclas para revisar los tiempos. Todas llevan Ctrl o Alt, así que ninguna marca un subtítulo:",
     u"Toetsen om de timing te controleren. Elk bevat Ctrl of Alt, dus geen ervan stempelt een ondertitel:",
     u"Πλήκτρα για τον έλεγχο του χρονισμού. Όλα περιέχουν Ctrl ή Alt, οπότε κανένα δεν χρονίζει υπότιτλο:",
     u"Tasti per rivedere i tempi. Ognuno contiene Ctrl o Alt, quindi nessuno marca un sottotitolo:"},
    // CaptionKeepsAFrame
    {u"A caption lasts at least one frame: its start stays before its end.",
     u"Un subtítulo dura al menos un fotograma: su inicio queda antes de su final.",
     u"Een ondertitel duurt minstens één beeld: het begin blijft vóór het einde.",
     u"Ένας υπότιτλος διαρκεί τουλάχιστον ένα καρέ: η αρχή του μένει πριν από το τέλος του.",
     u"Un sottotitolo dura almeno un fotogramma: il suo inizio resta prima della fine."},
    // NoEdgeToMove
    {u"The selected caption is not timed there.",
     u"El subtítulo seleccionado no tiene ese tiempo.",
     u"De geselecteerde ondertitel heeft daar geen timing.",
     u"Ο επιλεγμένος υπότιτλος δεν έχει εκεί χρονισμό.",
     u"Il sottotitolo selezionato non ha quel tempo."},
    // WaveformShowItem
    {u"Show waveform",
     u"Mostrar forma de onda",
     u"Golfvorm tonen",
     u"Εμφάνιση κυματομορφής",
     u"Mostra forma d'onda"},
    // WaveformReading
    {u"Reading the sound: %1%",
     u"Leyendo el sonido: %1%",
     u"Geluid wordt gelezen: %1%",
     u"Ανάγνωση του ήχου: %1%",
     u"Lettura dell'audio: %1%"},
    // CaptionsTimedForOtherRate: the frames of a SubRip, WebVTT or SubStation file stand for another rate than the video's.
    {u"the captions are timed for %1 FPS",
     u"los subtítulos están sincronizados para %1 FPS",
     u"de ondertitels zijn getimed voor %1 FPS",
     u"οι υπότιτλοι είναι συγχρονισμένοι για %1 FPS",
     u"i sottotitoli sono sincronizzati per %1 FPS"},
};
// Stops the build when a row is added without its key or a key without its row, which would
// otherwise make OwnText read past the table or leave a row unused. It compares the two numbers
// and nothing more: two rows in swapped order, or a row with a string too few, still pass, so the
// order has to be checked by eye. It relies on the keys being numbered from 0 without gaps and on
// Count following the last of them, so a new key goes before Count.
static_assert(std::size(kTexts) == std::size_t(OwnKey::Count), "one row for each key");

} // namespace

// Gives the message in the language in use at the moment of the call. The result is a separate
// QString that does not follow a later change of language, so a label or menu item set from it has
// to be given its text again after such a change. Placeholders come back unfilled, for the caller
// to replace with arg(); "%1 FPS (video)" is returned just so.
QString OwnText(OwnKey key)
{
    // The index is asked for on each call and nothing is remembered here, so a change of language
    // takes effect with the next message. It is passed on as it comes, because the overload below
    // settles what happens when it lies outside the columns of the table.
    return OwnText(key, modMain::LanguageIndex());
}

// Looks up the row by key and the column by language, and does not touch the chosen language, so a
// text can be had in any of the five languages at any time. With the key of the "Save" row, index
// 0 gives "Save", 1 "Guardar", 2 "Opslaan", 3 "Αποθήκευση" and 4 "Salva"; -1 and 5 both give
// "Save". The one-argument form ends here too, so the fallback to English is decided in one place
// for both.
QString OwnText(OwnKey key, int languageIndex)
{
    // The key's value is used directly as the row number: value 0 picks the "does not exist"
    // message, value 1 the one about a folder. There is no range check here, unlike for the
    // language, so the key must be one of the real keys. Count is not one of them: it equals the
    // number of rows and would point just past the last. The reference avoids copying the row's
    // five pointers.
    const Row& row = kTexts[std::size_t(key)];
    // Any index without a column here falls back to 0, English. This is an ordinary case and not
    // only a guard: gLanguageNames has room for 101 languages, while a row holds five, so a
    // language past the fifth can have a name there and no texts here. Index 4 is the last one
    // kept and gives Italian; 5 becomes 0. The negative test matters as well, because the cast to
    // std::size_t below would turn -1 into a huge index.
    const int language = languageIndex >= 0 && languageIndex < kOwnLanguages ? languageIndex : 0;
    // Without a length, fromUtf16 reads up to the terminating zero of the literal, so a text in
    // the table cannot contain a NUL character itself; the message about NUL bytes only spells the
    // word. The characters are copied into the returned QString, which the caller may change
    // freely, for instance with arg(), without affecting the table. Nothing is converted on the
    // way: CR LF pairs stay as two characters, and the ampersands in the labels of the frame-rate
    // dialog stay in the text.
    return QString::fromUtf16(row[std::size_t(language)]);
}

} // namespace i18n
