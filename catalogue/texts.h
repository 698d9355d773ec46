// The catalogue's own texts, exactly as the user sees them.
#pragma once

namespace catalogue::texts {

// Being inline, each constant is one object shared by all the sources that include this header.
inline constexpr const char* mainTitle = "Mes livres";
inline constexpr const char* fileMenu = "Fichier";
inline constexpr const char* newItem = "Nouveau";
inline constexpr const char* openItem = "Ouvrir...";
inline constexpr const char* quitItem = "Quitter";

inline constexpr const char* booksTitle = "Livres";
inline constexpr const char* authorsTitle = "Auteurs";
inline constexpr const char* publishersTitle = "Editeurs";

inline constexpr const char* errorTitle = "Erreur";
// The accented letter lies outside ASCII, so its bytes depend on the encoding the file is saved
// and compiled in.
inline constexpr const char* libraryDialogTitle = "Choisissez le nom de votre bibliothèque";
inline constexpr const char* newLibraryName = "Nouveau.sqlite";
inline constexpr const char* openLibraryName = "MaBiliotheque.sqlite";
// Labels and patterns alternate between the bars: the first pair lists *.sqlite, the second lists
// everything. A reworded label must not contain a bar, or the pairs shift.
inline constexpr const char* libraryFilter = "Bibliothèque (*.sqlite)|*.sqlite;|Tous les fichiers (*.*)|*.*";
inline constexpr const char* overwriteTitle = "Nouveau fichier";
inline constexpr const char* overwriteQuestion =
    "Ce fichier existe déjà , vous allez le supprimer, voulez vous vraiment continuer ?";

inline constexpr const char* renameTitleTitle = "Modification titre";
inline constexpr const char* renameTitlePrompt = "Modifiez le titre et validez";
inline constexpr const char* renameNameTitle = "Modification nom";
inline constexpr const char* renameNamePrompt = "Modifiez le nom et validez";

// The capitals in the extension count wherever file names are case-sensitive.
inline constexpr const char* trashPicture = "poubelle.PNG";

} // namespace catalogue::texts
