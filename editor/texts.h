// The editor's own texts, exactly as the user sees them.
#pragma once

namespace editor::texts {

// Gathers the French wording of the editor's windows, menus, dialogs and messages as constants, so
// that code refers to a text by name. Some are whole sentences; others are pieces that callers
// join, and their leading line breaks or trailing spaces are part of the joint. Arrays are read by
// index, so their order carries meaning. The accented letters are plain `char` bytes, which the
// window tests decode as UTF-8. Being pointers, the constants must be compared by content, since
// `==` would compare addresses.
inline constexpr const char* mainTitle = "Varnholt v0.2.1 (bêta) - Éditeur de Campagne";

// Title of the messages for a failed restart and a strings editor that does not start; the fatal
// path has its own title below.
inline constexpr const char* errorTitle = "Erreur !";
inline constexpr const char* fatalTitle = "Erreur fatale !";
// Appended directly to the fatal message. The two line breaks it starts with put a blank line
// between the reason and this sentence, so the reason must not end with breaks of its own.
inline constexpr const char* fatalClosing = "\r\n\r\nLe programme va s'arrêter.";
// `help()` shows `helpText` under this title.
inline constexpr const char* informationTitle = "Information";

inline constexpr const char* modFolderDialog = "Choisissez le répertoire d'un mod pour le modifier :";

inline constexpr const char* mediaFolderMissing = "Le dossier 'media' est introuvable !";
// Ends with a colon because it introduces a list of files, unlike `mediaFolderMissing`, which is
// complete by itself. The same holds for `filesDamaged` and `saveFailed`.
inline constexpr const char* filesMissing = "Les fichiers suivants sont introuvables :";
inline constexpr const char* filesDamaged = "Les fichiers suivants sont corrompus :";

// Shown by the restart command when the new process could not be started; the running editor then
// stays open.
inline constexpr const char* restartFailed = "Le programme doit être redémarré manuellement.";
inline constexpr const char* saveDone = "Sauvegarde effectuée !";
// The progress window's test passes these same words as its own literal, so a change here does not
// reach it.
inline constexpr const char* savingTitle = "Sauvegarde...";
inline constexpr const char* saveFailed = "Les fichiers suivants n'ont pas pu être enregistrés :";
// Title of the folder dialog opened by the map generator command. The window tests compare it word
// for word.
inline constexpr const char* generatorFolderDialog = "Choisissez le dossier";
// A program name, not a text to translate: it is handed to the start callback exactly as written.
inline constexpr const char* stringsEditor = "Texmira.exe";
inline constexpr const char* stringsEditorMissing = "Impossible de trouver de le Texmira !";
inline constexpr const char* helpText = "Message d'aide !";

inline constexpr const char* aboutTitle = "À propos";
// Repeats the name and version that `mainTitle` also spells out, so a new version has to be
// entered in both. The lines break with "\r\n" here, while the label in the about window holds
// "\n". The text ends with "Site web :" because the address follows in a label of its own, and a
// test checks that ending.
inline constexpr const char* aboutText =
    "Varnholt v0.2.1 est un logiciel de modding"
    "\r\npour le jeu Medieval II : Total War.\r\n"
    "\r\n\r\n"
    "\r\nUtilisation : vous utilisez ce logiciel à vos risques et périls. Les auteurs, contributeurs et "
    "distributeurs ne peuvent être tenus responsables de problèmes liés à l'utilisation de ce logiciel.\r\n"
    "\r\nSite web :";
// The program's web site, shown and opened by the about window.
inline constexpr const char* websiteAddress = "https://varnholt.example.org/";

// Menus: "&" marks the mnemonic, the text after "\t" the shortcut shown.
inline constexpr const char* projectMenu = "&Projet";
// The part after the tab is only what the menu displays; the window tests check the action's real
// shortcut separately, so the two have to agree.
inline constexpr const char* restartItem = "&Redémarrer...\tCtrl+R";
inline constexpr const char* saveItem = "&Enregistrer\tCtrl+S";
inline constexpr const char* quitItem = "&Quitter\tCtrl+Q";
inline constexpr const char* editMenu = "&Édition";
// The undo and redo items: as they stand while there is nothing to take back or do again, with
// " : " and the edit's name before the shortcut otherwise.
inline constexpr const char* undoItem = "&Annuler\tCtrl+Z";
// Shares the mnemonic R with `restartItem` without a clash, because mnemonics need to differ only
// within one menu.
inline constexpr const char* redoItem = "&Rétablir\tCtrl+Y";
// Goes between the item's words and its tab. With `strokeEdit`, `undoItem` becomes "&Annuler :
// Dessin\tCtrl+Z", so the name has to be inserted before the "\t" and not added at the end.
inline constexpr const char* namedItemJoin = " : ";
inline constexpr const char* toolsMenu = "&Outils";
inline constexpr const char* generatorItem = "&Générateur de cartes...\tCtrl+G";
// No tab part, as this item has no shortcut; the window tests expect an empty one.
inline constexpr const char* stringsEditorItem = "Lancer le &Texmira...";
inline constexpr const char* checkItem = "&Vérifier la campagne...\tCtrl+K";
// The mnemonic is N because O already opens `toolsMenu` in the same menu bar.
inline constexpr const char* optionsMenu = "Optio&ns";
inline constexpr const char* backgroundItem = "Co&uleur d'arrière-plan...";
inline constexpr const char* helpMenu = "&?";
// The window tests expect this item to be present but disabled, even though `help()` itself can be
// called.
inline constexpr const char* helpItem = "&Aide...\tF1";
inline constexpr const char* aboutItem = "À &propos de...";

// The question before leaving a mod with unsaved changes.
inline constexpr const char* questionTitle = "Varnholt"; // the title of every question
// Has three answers: `saveButton`, `discardButton` and `cancel`.
inline constexpr const char* unsavedQuestion =
    "Le mod contient des modifications non enregistrées. Voulez-vous les enregistrer ?";
// The same word as `saveItem`, without the mnemonic mark and the shortcut part, which belong to
// the menu.
inline constexpr const char* saveButton = "Enregistrer";
inline constexpr const char* discardButton = "Ne pas enregistrer"; // then `cancel`, "Annuler"

// The names of the edits, as the undo and redo items show them; a name given with a region or a
// faction is followed by its display name.
inline constexpr const char* strokeEdit = "Dessin";
inline constexpr const char* fillEdit = "Remplissage";
// The trailing space separates the words from the display name added after them: for a region
// called Bretagne the undo item reads "&Annuler : Couleur de la région Bretagne\tCtrl+Z". Trimming
// it would run the two together.
inline constexpr const char* recolourEdit = "Couleur de la région ";
// No trailing space, since no name is added to this one.
inline constexpr const char* createEdit = "Nouvelle région";
inline constexpr const char* deleteEdit = "Supprimer la région ";
inline constexpr const char* rowUpEdit = "Monter la région ";
inline constexpr const char* rowDownEdit = "Descendre la région ";
inline constexpr const char* moveCityEdit = "Déplacer la ville ";
inline constexpr const char* movePortEdit = "Déplacer le port de ";
inline constexpr const char* validateRegionEdit = "Valider la région ";
inline constexpr const char* validateFactionEdit = "Valider la faction ";
// Stands alone like `createEdit`: the options are one set, with no name to add.
inline constexpr const char* validateOptionsEdit = "Valider les options";

inline constexpr const char* markersOnOnePixel = "La ville et le port ne peuvent pas occuper la même case !";
// The same words as `yes` and `no` further down, but separate constants: changing one pair leaves
// the other as it is.
inline constexpr const char* yesButton = "Oui";
inline constexpr const char* noButton = "Non";

// The fields as refusals name them.
inline constexpr const char* regionKeyLabel = "Identifiant de la région";
// Written without the colon that the tabs' own captions carry, because a refusal names the field
// inside a sentence.
inline constexpr const char* cityKeyLabel = "Identifiant de la ville";
inline constexpr const char* resourceLabel = "Ressources";
inline constexpr const char* specialTypeLabel = "Type spécial";
inline constexpr const char* aiLabelLabel = "IA stratégique";
// `militaryWithoutEconomy` spells out this label and `aiMilitaryLabel` in its own literal, so a
// new wording has to be made there too.
inline constexpr const char* aiEconomyLabel = "IA économique";
inline constexpr const char* aiMilitaryLabel = "IA militaire";
inline constexpr const char* scriptLabel = "Script de campagne";
inline constexpr const char* advancedLabel = "Options avancées";
// The faction line of the campaign file gives its two AI words by place: a military word after
// an empty economy would be read back as the economy.
inline constexpr const char* militaryWithoutEconomy =
    "Le champ « IA économique » ne peut pas être vide quand « IA militaire » est rempli.";

inline constexpr const char* tabMaps = "Cartes";
inline constexpr const char* tabRegions = "Régions";
inline constexpr const char* tabFactions = "Factions";
inline constexpr const char* tabOptions = "Options";

// The "Cartes" tab.
inline constexpr const char* displayFrame = "Affichage :";
inline constexpr const char* zoomIn = "Zoomer";
inline constexpr const char* zoomOut = "Dézoomer";
inline constexpr const char* vertexGrid = "Grille de vertex";
inline constexpr const char* positionGrid = "Grille de position";
inline constexpr const char* mainLayerFrame = "Carte principale :";
// The main-layer options and the drawing-layer chooser, by layer index.
inline constexpr const char* layerNames[] = {"Climats", "Terrains", "Hauteurs", "Régions", "Éléments"};
inline constexpr const char* overlaysFrame = "Calques secondaires :";
// The position picks the label, from 0 for "Éléments" to 3 for "Personnages". Reordering the
// entries would relabel the overlays without any compile error.
inline constexpr const char* overlayNames[] = {"Éléments", "Cités et ports", "Ressources", "Personnages"};
inline constexpr const char* drawingFrame = "Dessins :";
inline constexpr const char* pencil = "Dessiner";
inline constexpr const char* brush = "Peindre";
inline constexpr const char* fill = "Remplir";
inline constexpr const char* picker = "Prélever";
inline constexpr const char* red = "Rouge :";
inline constexpr const char* green = "Vert :";
inline constexpr const char* blue = "Bleu :";

// The "Options" tab.
inline constexpr const char* startDate = "Début de campagne :";
inline constexpr const char* endDate = "Fin de campagne :";
inline constexpr const char* winterButton = "Hiver";
inline constexpr const char* summerButton = "Été";
inline constexpr const char* unknownSeason = "(Erreur)";
inline constexpr const char* timescale = "Échelle temporelle :";
// Starts in lower case and has no colon because it reads as the unit after a number.
inline constexpr const char* yearsPerTurn = "année(s) par tour";
inline constexpr const char* brigands = "Taux de brigandage :";
inline constexpr const char* pirates = "Taux de piraterie :";
inline constexpr const char* fortsUpkeep = "Unités entrenues gratuitement dans les forts :";
inline constexpr const char* campaignScript = "Script de campagne :";
inline constexpr const char* advancedFrame = "Options avancées :";
// Shared: the factions tab and the question about unsaved changes use it as well, so a new wording
// here shows in all those places.
inline constexpr const char* cancel = "Annuler";
inline constexpr const char* noOptionToAdd = "Aucune option à ajouter !";
inline constexpr const char* noOptionSelected = "Aucune option n'est sélectionnée !";


// The "Régions" tab.
inline constexpr const char* deselect = "Désélectionner";
inline constexpr const char* newRegion = "Nouveau";
inline constexpr const char* validate = "Valider";
inline constexpr const char* remove = "Supprimer";
// An arrow given by its code point. In UTF-8 it takes three bytes, so the length of the string is
// not its number of characters.
inline constexpr const char* arrowUp = "\u2191";
inline constexpr const char* arrowDown = "\u2193";
inline constexpr const char* provinceTab = "Province";
inline constexpr const char* communityTab = "Communauté";
inline constexpr const char* developmentTab = "Développement";
inline constexpr const char* miscTab = "Divers";
inline constexpr const char* nameFrame = "Nom :";
inline constexpr const char* slash = "/";
inline constexpr const char* colourFrame = "Couleur :";
inline constexpr const char* randomColour = "Aléatoire";
inline constexpr const char* applyColour = "Appliquer";
inline constexpr const char* economyFrame = "Économie :";
inline constexpr const char* farming = "Agriculture :";
inline constexpr const char* triumph = "Victoire :";
inline constexpr const char* coordinatesFrame = "Coordonnées :";
inline constexpr const char* city = "Ville :";
inline constexpr const char* port = "Port :";
// Ends with a space so that the coordinate can follow directly, as in "X = 12".
inline constexpr const char* xIs = "X = ";
inline constexpr const char* yIs = "Y = ";
inline constexpr const char* move = "Déplacer";
inline constexpr const char* religionsFrame = "Religions :";
inline constexpr const char* total = "Total :";
inline constexpr const char* sizeFrame = "Taille :";
inline constexpr const char* population = "Population :";
inline constexpr const char* level = "Niveau :";
inline constexpr const char* buildingsFrame = "Bâtiments :";
inline constexpr const char* typeButton = "Type :";
// `noMercenaries` and `noEmergence` hold the same word for other choices; each is changed by
// itself.
inline constexpr const char* kindNone = "(Aucun)";
// The kind of settlement, as opposed to `city`, which has the same word with a colon and captions
// a position.
inline constexpr const char* kindTown = "Ville";
inline constexpr const char* kindCastle = "Château";
inline constexpr const char* add = "Ajouter";
inline constexpr const char* resourcesFrame = "Ressources :";
inline constexpr const char* creatorFaction = "Faction d'origine :";
inline constexpr const char* ownerFaction = "Faction actuelle :";
inline constexpr const char* rebels = "Rebelles :";
inline constexpr const char* mercenaries = "Mercenaires :";
inline constexpr const char* musicType = "Type de musique :";
inline constexpr const char* noMercenaries = "(Aucun)";
// Ends with a space because a name completes the title.
inline constexpr const char* addBuildingTitle = "Ajouter un bâtiment à ";
inline constexpr const char* ok = "OK";
// Black has its own refusal, apart from the general one for reserved colours below.
inline constexpr const char* blackColour = "Le noir n'est pas une couleur valide !";
inline constexpr const char* reservedColour = "Cette couleur est interdite.";
inline constexpr const char* usedColour = "Cette couleur est déjà utilisée pour une autre région.";
// Close in meaning to `noRegionSelected`, but a separate message with its own wording.
inline constexpr const char* noRegionNow = "Aucune région n'est actuellement sélectionnée !";
inline constexpr const char* colourLost =
    "La couleur de la région sélectionnée n'a pas pu être modifiée, une erreur fatale s'est produite !";
inline constexpr const char* regionNotFound = "La région spécifiée est introuvable dans la base de données.";
inline constexpr const char* noRegionSelected = "Aucune région n'est sélectionnée !";
inline constexpr const char* oneAtATime = "Vous devez ajouter les nouvelles régions unes par unes !";
inline constexpr const char* validateLost = "La région sélectionnée est introuvable, mise à jour impossible !";
inline constexpr const char* updateDone = "Mise à jour effectuée avec succès !";
// States a rule of the editor: a deletion must leave at least one region.
inline constexpr const char* lastRegion = "Vous ne pouvez pas supprimer la dernière région !";
inline constexpr const char* deleteLost = "La région sélectionnée est introuvable, suppression impossible !";
inline constexpr const char* portNotBySea = "Le port doit être placé en bordure d'une mer !";
inline constexpr const char* noBuildingSelected = "Aucun bâtiment n'est sélectionné !";
inline constexpr const char* noResourceToAdd = "Aucune ressource à ajouter !";
inline constexpr const char* noResourceSelected = "Aucune ressource n'est sélectionnée !";
// For the window as a whole; `buildingControlsFailed` is for the elements inside it.
inline constexpr const char* buildingDialogFailed = "Impossible d'afficher la fenêtre d'ajout de bâtiments.";
inline constexpr const char* buildingControlsFailed =
    "Impossible de créer les éléments de la fenêtre d'ajout de bâtiments.";
// Plain ASCII with an underscore in place of the space, while the display name that goes with it
// is free French text. `defaultCityName` and its display name differ in the same way.
inline constexpr const char* defaultRegionName = "New_Province";
inline constexpr const char* defaultRegionDisplayName = "Nouvelle région";
inline constexpr const char* defaultCityName = "New_City";
inline constexpr const char* defaultCityDisplayName = "Nouvelle ville";

// The "Factions" tab ("Annuler" is the options tab's `cancel`).
inline constexpr const char* generalTab = "Généralités";
inline constexpr const char* campaignTab = "Campagne";
// The same word as the last entry of `overlayNames`, kept as a separate constant.
inline constexpr const char* charactersTab = "Personnages";
inline constexpr const char* hordeTab = "Horde";
inline constexpr const char* religion = "Religion :";
inline constexpr const char* music = "Musique :";
inline constexpr const char* specialType = "Type spécial :";
inline constexpr const char* customBattles = "Disponible en batailles personnalisées";
inline constexpr const char* navalInvasions = "Préférence pour les invasions navales";
inline constexpr const char* princesses = "Princesses sur la carte de campagne";
inline constexpr const char* familyTree = "Arbre généalogique :";
inline constexpr const char* familyNormal = "Normal";
inline constexpr const char* familyTeutonic = "Teutonique";
inline constexpr const char* plague = "Sensible à la peste :";
inline constexpr const char* disbandToPools = "Démobilisation des unités :";
inline constexpr const char* siegeTowers = "Tours de siège en campagne :";
inline constexpr const char* yes = "Oui";
inline constexpr const char* no = "Non";
inline constexpr const char* primaryColour = "Couleur primaire :";
inline constexpr const char* secondaryColour = "Couleur secondaire :";
inline constexpr const char* playability = "Jouabilité :";
// By Playability value.
inline constexpr const char* playabilityNames[] = {"Absente", "Jouable", "Débloquable", "Injouable"};
// The caption beside the field, with its colon; refusals use `aiLabelLabel` for the same field.
inline constexpr const char* aiLabel = "IA stratégique :";
inline constexpr const char* aiEconomy = "IA économique :";
inline constexpr const char* aiMilitary = "IA militaire :";
inline constexpr const char* denari = "Argent de départ :";
inline constexpr const char* kingsPurse = "Trésor royal :";
inline constexpr const char* canFormHorde = "Possibilité de former une horde";
inline constexpr const char* nomadFrame = "Nomadisme :";
// The horde spins, in the order of hordeRanges.
inline constexpr const char* hordeSpins[] = {"Minimum d'unités par horde :",  "Maximum d'unités par horde :",
                                             "Réduction maximale par horde :", "Nombre d'habitants par unité :",
                                             "Nombre minimum de généraux :",  "Pourcentage maximum de soldats :"};
inline constexpr const char* emergenceFrame = "Émergence :";
inline constexpr const char* emergenceType = "Type d'émergence :";
inline constexpr const char* noEmergence = "(Aucun)";
inline constexpr const char* twinFaction = "Faction jumelle :";
inline constexpr const char* reEmergent = "Faction pouvant réémerger";
inline constexpr const char* undiscovered = "Faction non encore découverte";
inline constexpr const char* noFactionSelected = "Aucune faction n'est sélectionnée !";

// The campaign check's window.
inline constexpr const char* checkTitle = "Vérifier la campagne";
inline constexpr const char* checkSeverityColumn = "Gravité";
inline constexpr const char* checkPlaceColumn = "Emplacement";
inline constexpr const char* checkTextColumn = "Message";
inline constexpr const char* checkList = "Problèmes trouvés";
inline constexpr const char* checkSummaryName = "Nombre de problèmes";
inline constexpr const char* checkHint = "Double-cliquez sur un problème pour le montrer sur la carte.";
inline constexpr const char* checkRefresh = "&Actualiser";
// The button's word without the mnemonic mark, for use where an "&" would show up as a character.
// It has to be changed together with `checkRefresh`, just as `checkCloseName` goes with
// `checkClose`.
inline constexpr const char* checkRefreshName = "Actualiser";
inline constexpr const char* checkClose = "&Fermer";
inline constexpr const char* checkCloseName = "Fermer";

} // namespace editor::texts
