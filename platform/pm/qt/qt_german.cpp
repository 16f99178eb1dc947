// German texts for Qt's own dialogs, given by a translator that knows just these.
#include "platform/pm/qt/qt_german.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

#include <cstring>

namespace pm {

namespace {

// Answers Qt's lookups for its own dialog texts from a constant table in memory, so no catalogue
// file is loaded. Installing makes one translator as a child of the running application and
// registers it. From then on Qt passes it a context and an English source text, and a linear scan
// returns the German text of the entry that matches both. Any other lookup gets a null string,
// which lets Qt go on to its other translators and finally to the source text.
struct Text {
    const char* context;
    const char* english;
    const char* german;
};

// Both keys must equal Qt's source strings byte for byte, including ampersands, line breaks and
// trailing colons; an entry that differs is never found and the English text shows. "Open" stands
// under two contexts because each is looked up separately. Keep %1 and %2 in the German text, as
// Qt fills them in after the lookup.
constexpr Text kTexts[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Abbrechen"},
    {"QPlatformTheme", "Open", "Öffnen"},
    {"QPlatformTheme", "Save", "Speichern"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "&No", "&Nein"},
    {"QColorDialog", "Hu&e:", "&Farbton:"},
    {"QColorDialog", "&Sat:", "&Sättigung:"},
    {"QColorDialog", "&Val:", "&Hellwert:"},
    {"QColorDialog", "&Red:", "&Rot:"},
    {"QColorDialog", "&Green:", "&Grün:"},
    {"QColorDialog", "Bl&ue:", "Bla&u:"},
    {"QColorDialog", "A&lpha channel:", "A&lphakanal:"},
    {"QColorDialog", "&HTML:", "&HTML:"},
    {"QColorDialog", "Select Color", "Farbe wählen"},
    {"QColorDialog", "&Basic colors", "&Grundfarben"},
    {"QColorDialog", "&Custom colors", "&Eigene Farben"},
    {"QColorDialog", "&Add to Custom Colors", "Zu eigenen Farben &hinzufügen"},
    {"QColorDialog", "&Pick Screen Color", "Farbe vom &Bildschirm"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel", "Zeiger bei %1, %2\nEsc bricht ab"},
    {"QFileDialog", "Look in:", "Suchen in:"},
    {"QFileDialog", "File &name:", "Datei&name:"},
    {"QFileDialog", "Files of type:", "Dateityp:"},
    {"QFileDialog", "&Open", "Ö&ffnen"},
    {"QFileDialog", "&Save", "&Speichern"},
    {"QFileDialog", "&Choose", "&Wählen"},
    {"QFileDialog", "Open", "Öffnen"},
    {"QFileDialog", "Save As", "Speichern unter"},
    {"QFileDialog", "Back", "Zurück"},
    {"QFileDialog", "Forward", "Vor"},
    {"QFileDialog", "Parent Directory", "Übergeordneter Ordner"},
    {"QFileDialog", "Create New Folder", "Neuen Ordner anlegen"},
    {"QFileDialog", "List View", "Liste"},
    {"QFileDialog", "Detail View", "Details"},
    {"QFileDialog", "All Files (*)", "Alle Dateien (*)"},
    {"QFileDialog", "New Folder", "Neuer Ordner"},
    {"QFileDialog", "&Delete", "&Löschen"},
    {"QFileDialog", "&Rename", "&Umbenennen"},
    {"QFileDialog", "Show &hidden files", "&Versteckte Dateien zeigen"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 gibt es schon.\nWollen Sie es ersetzen?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nDie Datei gibt es nicht.\nBitte den Namen prüfen."},
    {"QFileSystemModel", "Name", "Name"},
    {"QFileSystemModel", "Size", "Größe"},
    {"QFileSystemModel", "Type", "Typ"},
    {"QFileSystemModel", "Date Modified", "Geändert"},
    {"QFileSystemModel", "My Computer", "Arbeitsplatz"},
    {"QFileSystemModel", "Computer", "Computer"},
};

class GermanDialogTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;
    // The base class counts as empty while no catalogue is loaded, and Qt does not treat
    // installing an empty translator as a success.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (!context || !source)
            return {};
        for (const Text& text : kTexts)
            if (std::strcmp(text.context, context) == 0 && std::strcmp(text.english, source) == 0)
                return QString::fromUtf8(text.german);
        return {};
    }
};

} // namespace

void InstallGermanDialogTexts()
{
    static QPointer<GermanDialogTexts> installed; // goes with its application
    // Without an application nothing is recorded, so a later call can still install. The pointer
    // clears itself when the application deletes its child, so a following application gets its
    // own translator.
    if (installed || !QCoreApplication::instance())
        return;
    installed = new GermanDialogTexts(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

} // namespace pm
