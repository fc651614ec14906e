/*
 * Maps each command name to its accepted options and its function, prints the help text and runs
 * one command line. The first argument picks the table entry, parseArguments checks the remaining
 * arguments against that entry's syntax, and the chosen function gets the parsed arguments and a
 * Console. Exceptions from parsing or from a command are turned into a message and an exit code
 * here, so command functions can throw instead of returning failure codes. JSON mode is decided
 * from the raw arguments before any parsing, so even an unknown command or a bad option is
 * reported as a JSON object.
 */
#include "cli/Commands.h"

#include "cli/ExchangeCommands.h"
#include "cli/LookupCommand.h"
#include "cli/OpenedDatabase.h"
#include "cli/RegisterCommand.h"
#include "cli/SayCommand.h"
#include "cli/ServeCommand.h"

#include <functional>
#include <map>

namespace tarv::cli {

namespace {

// add and edit share these options; edit also takes --word1 and --word2 because its words are not
// positional arguments.
const QStringList kEntryOptions = {"--comment", "--article1", "--article2", "--key1", "--key2", "--dict"};

// Pairs what a command accepts with the function that runs it; the syntax is checked before run is
// ever called.
struct Command {
  CommandSyntax syntax;
  std::function<int(const Arguments&, Console&)> run;
};

// A function-local static is built on first use, so the syntax functions defined in other files
// are called then and not during static initialisation; each entry reads {value options, flag
// options, minimum, maximum positional count}, so load takes five value options, the --replace
// flag and exactly two positional arguments.
const std::map<QString, Command>& commands() {
  static const std::map<QString, Command> table = {
      {"build", {{{"--out", "--eng-ces", "--ces-eng", "--tags"}, {}, 0, 0}, commandBuild}},
      {"load",
       {{{"--name", "--lang1", "--lang2", "--combination", "--date"}, {"--replace"}, 2, 2}, commandLoad}},
      {"info", {{{}, {}, 1, 1}, commandInfo}},
      {"add", {{kEntryOptions, {}, 3, 3}, commandAdd}},
      {"edit", {{kEntryOptions + QStringList{"--word1", "--word2"}, {}, 2, 2}, commandEdit}},
      {"delete", {{{}, {}, 2, 2}, commandDelete}},
      {"report",
       {{{"--description", "--word1", "--word2", "--article1", "--article2", "--comment", "--file"}, {}, 2, 2},
        commandReport}},
      {"lookup", {lookupSyntax(), commandLookup}},
      {"phrases", {phrasesSyntax(), commandPhrases}},
      {"register", {registerSyntax(), commandRegister}},
      {"compact", {{{}, {}, 1, 1}, commandCompact}},
      {"export", {exportSyntax(), commandExport}},
      {"import", {importSyntax(), commandImport}},
      {"rebuild", {{{"--steps"}, {}, 2, 2}, commandRebuild}},
      {"say", {saySyntax(), commandSay}},
      {"serve", {serveSyntax(), commandServe}},
  };
  return table;
}

}  // namespace

CommandSyntax commandSyntax(const QString& command) {
  const auto found = commands().find(command);
  // An unknown command gets an empty syntax: no options and no positional arguments.
  return found == commands().end() ? CommandSyntax{} : found->second.syntax;
}

QString helpText() {
  return QStringLiteral(
      "tarvelo – slovník Tarvelo 7 na příkazové řádce\n"
      "\n"
      "Použití:\n"
      "  tarvelo build [--out SOUBOR] [--eng-ces ZÁKLAD] [--ces-eng ZÁKLAD] [--tags SOUBOR]\n"
      "      Sestaví vestavěnou anglicko-českou databázi z dat FreeDict (balíčky dict-freedict-eng-ces\n"
      "      a dict-freedict-ces-eng). Bez --out vznikne soubor en-cs.di7 ve složce nad složkou\n"
      "      programu (build/en-cs.di7 pro build/bin/tarvelo); existující databázi nahradí.\n"
      "  tarvelo load ZDROJ DATABÁZE [--name NÁZEV] [--lang1 N] [--lang2 N] [--combination N]\n"
      "               [--date RRRR-MM-DD] [--replace]\n"
      "      Vytvoří databázi z ploché zdrojové databáze SQLite. Tabulka zdroje se jmenuje jako první\n"
      "      slovo názvu slovníku (bez --name se vezme jediná tabulka zdroje). Jazyky jsou čísla 0–8\n"
      "      (0 čeština, 1 angličtina, 2 němčina, ...); výchozí je 1 a 0.\n"
      "  tarvelo info DATABÁZE\n"
      "      Vypíše vlastnosti databáze a počty překladů v jednotlivých oborech.\n"
      "  tarvelo add DATABÁZE VÝRAZ1 VÝRAZ2 [--comment T] [--article1 A] [--article2 A]\n"
      "               [--key1 K] [--key2 K] [--dict N]\n"
      "      Přidá překlad (výchozí obor 0, uživatelský slovník). \">> \" před výrazem dělá odkaz.\n"
      "  tarvelo edit DATABÁZE ID [--word1 V] [--word2 V] [--comment T] [--article1 A]\n"
      "               [--article2 A] [--key1 K] [--key2 K] [--dict N]\n"
      "      Změní překlad; neuvedené hodnoty zůstanou.\n"
      "  tarvelo delete DATABÁZE ID\n"
      "      Smaže překlad.\n"
      "  tarvelo report DATABÁZE ID [--description TEXT] [--word1 V] [--word2 V] [--article1 A]\n"
      "               [--article2 A] [--comment T] [--file SOUBOR]\n"
      "      Připíše záznam o chybě překladu do chyby.txt (složka programu, nebo datová složka\n"
      "      uživatele); volby dávají opravené hodnoty.\n"
      "  tarvelo lookup [--db SOUBOR] [--kind BG|AN|WH] [--root LT|RT|none] [--direction 1|2]\n"
      "               [--dicts 0,3,...] [--no-sort] [--articles] [--expand-level N] [--no-phrases]\n"
      "               [--limit N] TEXT\n"
      "      Vyhledá TEXT jako slovník: BG začátek hesla (výchozí), AN kterákoli část (* ? + ve vzorku),\n"
      "      WH celé heslo; LT/RT zkracuje nenalezený text zprava/zleva (výchozí LT). Vypíše strom\n"
      "      výsledků (odsazení dvěma mezerami na úroveň) a slovní spojení prvního hesla. Bez --db\n"
      "      prohledá vestavěnou databázi en-cs.di7 ve složce nad složkou programu. Databázi nemění.\n"
      "      Vypíše nejvýše 200 hesel (--limit N jiný počet, --limit 0 všechna) a zkrácení ohlásí.\n"
      "  tarvelo phrases [--db SOUBOR] [volby jako u lookup] SLOVO\n"
      "      Vypíše slovní spojení a fráze, které obsahují SLOVO (celé heslo, pokud --kind neurčí jinak).\n"
      "  tarvelo register DATABÁZE [NÁZEV]\n"
      "      Zaeviduje databázi jako profil slovníku tarv7 (jako Ovládací panel) s volitelným názvem.\n"
      "      Už zaevidované databázi ponechá nastavení a změní jen název.\n"
      "  tarvelo compact DATABÁZE\n"
      "      Zkomprimuje databázi (uvolní místo po smazaných záznamech). Kopie se nejprve zkontroluje;\n"
      "      databáze se nahradí, jen když je kopie v pořádku. Jiné programy ji mohou mít otevřenou.\n"
      "  tarvelo export DATABÁZE SOUBOR [--encoding utf-8|windows-1250] [--sort 0|1|2]\n"
      "      Uloží uživatelský slovník (obor 0) do textového souboru s tabulátory; --sort 1 řadí podle\n"
      "      jazyka 1, 2 podle jazyka 2. Předchozí soubor nahradí až po úplném zápisu.\n"
      "  tarvelo import DATABÁZE SOUBOR [--encoding utf-8|windows-1250]\n"
      "      Uloží řádky textového souboru s tabulátory jako překlady; vypíše počty přidaných,\n"
      "      duplicitních a neplatných řádků. Chybný soubor odmítne, aniž by cokoli uložil.\n"
      "  tarvelo rebuild DATABÁZE ZDROJ [--steps clear,terms1,terms2,pairs,compact]\n"
      "      Naplní databázi ze zdrojové databáze (plochá SQLite nebo MS Access .mdb) s tabulkou\n"
      "      pojmenovanou prvním slovem názvu slovníku. Bez --steps proběhnou všechny kroky: nový\n"
      "      slovník se sestaví vedle a původní nahradí, až projde kontrolou. Kroky bez clear\n"
      "      přidávají do stávající databáze po dávkách.\n"
      "  tarvelo say [--lang cs|en|de|fr|ru|es|pl] [--wav SOUBOR] TEXT\n"
      "      Vysloví TEXT hlasem daného jazyka (výchozí en) syntézou řeči espeak-ng, s --wav jej místo\n"
      "      přehrání uloží do souboru WAV (16 bitů, mono). Text se čte doslova, značky se nevykonávají.\n"
      "  tarvelo serve [--port N] [--address IP] [--max-connections N] [--timeout S] DATABÁZE...\n"
      "      Zpřístupní databáze přes protokol DICT (RFC 2229) pro program dict a jiné klienty; každou\n"
      "      v obou směrech (např. en-cs a cs-en). Výchozí port 2628, adresa 127.0.0.1 (jen tento\n"
      "      počítač; pro síť zadejte --address 0.0.0.0), nejvýše 100 spojení, nečinné spojení se\n"
      "      zavře po 120 s. Běží do Ctrl+C.\n"
      "\n"
      "Každý příkaz přijímá --json (výsledek jako objekt JSON na standardní výstup) a --help.\n"
      "Zprávy a průběh jdou na standardní chybový výstup.\n"
      "Návratový kód: 0 úspěch, 1 chyba, 2 chybně zadaný příkaz.\n");
}

int runTarvelo(const QStringList& arguments, QTextStream& out, QTextStream& err, bool errIsTerminal) {
  // Any argument equal to --json switches the Console to JSON before parsing, so failures below
  // are also written as {"ok": false, ...}.
  Console console{out, err, arguments.contains(QStringLiteral("--json")), errIsTerminal};
  const QString name = arguments.value(0);
  if (name.isEmpty() || name == QLatin1String("--help") || name == QLatin1String("help") ||
      name == QLatin1String("-h")) {
    // No command at all is a usage error: help goes to standard error with exit code 2, while an
    // explicit help request prints it to standard output with 0.
    if (name.isEmpty()) {
      err << helpText();
      err.flush();
      return kUsage;
    }
    out << helpText();
    out.flush();
    return kSuccess;
  }
  const auto found = commands().find(name);
  if (found == commands().end()) {
    // An unknown name ends here with exit code 2 and never reaches parseArguments.
    return console.fail(QStringLiteral("Neznámý příkaz „%1“. Nápovědu vypíše tarvelo --help.").arg(name), kUsage);
  }
  try {
    // mid(1) drops the command name; parseArguments throws UsageError for an option the command
    // does not declare or a wrong positional count.
    const Arguments parsed = parseArguments(arguments.mid(1), found->second.syntax);
    // --help after a command prints the whole help text and runs nothing, even when other
    // arguments are present.
    if (parsed.flags.contains(QStringLiteral("--help"))) {
      out << helpText();
      out.flush();
      return kSuccess;
    }
    return found->second.run(parsed, console);
  } catch (const ReportedError& e) {
    return console.fail(e.message(), kFailure, true);
  } catch (const UsageError& e) {
    return console.fail(e.message() + QStringLiteral(" Nápovědu vypíše tarvelo --help."), kUsage);
  } catch (const Error& e) {
    return console.fail(e.message(), kFailure);
  } catch (const std::exception& e) {
    // Anything derived from std::exception that is not an Error still ends with exit code 1 and a
    // message instead of terminating the program.
    return console.fail(QStringLiteral("Neočekávaná chyba: ") + QString::fromLocal8Bit(e.what()), kFailure);
  }
}

}  // namespace tarv::cli
