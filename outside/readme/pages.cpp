/*
 * Holds the manual's text and hands it out as a view, one element per screen page. The readme
 * program draws the pages in array order, splitting each at its line breaks and converting it from
 * UTF-8 to code page 437.
 */
#include "readme/pages.hpp"

namespace outside {
namespace {

// Each literal starts its heading right after the opening parenthesis, because the first line is
// the one drawn bright; a line break there would leave the heading row empty. The final line break
// adds no row. Lines are not wrapped when drawn, and text that reached the foot row would be
// overwritten by the page count, so both limits have to be kept here.
constexpr std::string_view kPages[] = {
    R"(Die Geschichte

Quimbo ist ein kleiner, runder Kerl mit großen Füßen und viel Neugier. Er
lebt am Rand eines stillen Tals, in dem nie etwas geschieht - bis eines
Morgens ein Ungeheuer vor seiner Tür steht und ein seltsamer Trichter über
dem Weg in der Luft hängt.

Hinter dem Tal beginnt eine Reise voller Gefahren: Ein Roboter saust über
seine Schienen, ein Vogel lässt Dinge fallen, im Wald spuken Gespenster,
eine Säge kreischt hin und her, und in den Gängen unter dem Berg lauern
Ungeheuer.

Quimbo will wissen, wer hinter all dem steckt. Hilf ihm, Bild für Bild
ans Ziel zu kommen! Jedes Bild ist ein Level: Wer den Ausgang findet,
kommt ins nächste.
)",
    R"(Die Steuerung

  Linke Umschalttaste     nach links gehen, solange sie gedrückt ist
  Rechte Umschalttaste    nach rechts gehen, solange sie gedrückt ist
  Eingabetaste            springen oder tun, was es zu tun gibt
  Leertaste               in zwei Levels: Schüsse laden oder schießen
  Esc                     aufgeben

Wo Quimbo stehen, gehen und springen kann, zeigt das Bild selbst: Alles,
was nicht freier Hintergrund ist, trägt ihn oder hält ihn auf. Sieh dir
also jedes Bild gut an, bevor du losläufst.

Zweimal wird geschossen. Im ersten Fall lädt Quimbo an einem Baum mit der
Leertaste einen Schuss (höchstens fünf) und feuert ihn mit der Eingabe-
taste senkrecht nach oben. Im zweiten Fall schießt die Leertaste selbst,
und der Schuss springt von den Wänden ab.

Wer aufgibt oder verliert, kann das Level danach von vorn beginnen.
)",
    R"(Die Menüs

Im Hauptmenü:
  1   Spiel starten
  2   Schummeln - probier's aus!
  3   Einstellungen: digitalisierte Klänge an oder aus
  4   Anleitung lesen: diese Anleitung
  5   Beenden

Nach einem verlorenen Level:
  1   Weiterspielen: das verlorene Level noch einmal
  2   Neues Spiel: vom ersten Level an
  3   Einstellungen
  4   Beenden

In der Datei quimbo.cfg merkt sich das Spiel, ob es digitalisierte Klänge
abspielt und welches Level du zuletzt begonnen hast.

Viel Spaß!
)",
};

}  // namespace

// The view stays valid for the whole run, since the array is static. Its size gives the page
// total, so an added page changes "Seite 1 von 3" to "von 4" by itself.
std::span<const std::string_view> ReadmePages() { return kPages; }

}  // namespace outside
