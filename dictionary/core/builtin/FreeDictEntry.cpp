#include "dictionary/core/builtin/FreeDictEntry.h"

#include <QRegularExpression>
#include <QSet>

namespace tarv::builtin {

namespace {

// A leading "[...]" counts as a tag only when it looks like one: a short word or abbreviation.
// Brackets holding formulas ("[1 - P0]") or nothing ("[]") are text.
bool looksLikeTag(QStringView content) {
  if (content.trimmed().isEmpty() || content.size() > 24) return false;
  for (QChar c : content)
    if (!c.isLetter() && c != QLatin1Char('.') && c != QLatin1Char(' ') && c != QLatin1Char('-')) return false;
  return true;
}

// IPA letters and stress marks tell a pronunciation "/ˈano/" from a slashed alternative "/trade balance/".
bool hasPhoneticSign(QStringView text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x0250 && u <= 0x02FF) || u == 0x00E6 || u == 0x00F0 || u == 0x03B8 || u == 0x014B) return true;
  }
  return false;
}

// Czech words that open a clause or an elaboration rather than a synonym: "přístroj, který zabíjí hmyz"
// is one translation, "troska, ruina" are two.
bool opensCzechClause(const QString& segment) {
  static const QSet<QString> words = {
      QStringLiteral("jenž"),  QStringLiteral("jež"),     QStringLiteral("jehož"),     QStringLiteral("jejíž"),
      QStringLiteral("jejichž"), QStringLiteral("jimž"),  QStringLiteral("což"),       QStringLiteral("čehož"),
      QStringLiteral("kde"),   QStringLiteral("kdy"),     QStringLiteral("když"),      QStringLiteral("kam"),
      QStringLiteral("odkud"), QStringLiteral("aby"),     QStringLiteral("že"),        QStringLiteral("protože"),
      QStringLiteral("pokud"), QStringLiteral("jestli"),  QStringLiteral("zda"),       QStringLiteral("zejména"),
      QStringLiteral("hlavně"), QStringLiteral("především"), QStringLiteral("např."), QStringLiteral("tj."),
      QStringLiteral("tzn."),  QStringLiteral("resp."),   QStringLiteral("a"),         QStringLiteral("ale"),
      QStringLiteral("ani"),   QStringLiteral("avšak"),   QStringLiteral("však"),      QStringLiteral("nebo"),
      QStringLiteral("či"),    QStringLiteral("ať"),      QStringLiteral("jako"),      QStringLiteral("jak"),
      QStringLiteral("vždy"),  QStringLiteral("ovšem"),   QStringLiteral("tedy"),      QStringLiteral("pak")};
  const QString first = segment.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
  return first.startsWith(QLatin1String("kter")) || words.contains(first);
}

// Outer parentheses around a whole gloss are redundant: "((o vejci))" is the gloss "o vejci".
QString stripOuterParentheses(QString text) {
  for (;;) {
    text = text.trimmed();
    if (text.size() < 2 || text.front() != QLatin1Char('(') || text.back() != QLatin1Char(')')) return text;
    int depth = 0;
    for (qsizetype i = 0; i < text.size() - 1; ++i) {
      if (text[i] == QLatin1Char('(')) ++depth;
      if (text[i] == QLatin1Char(')') && --depth == 0) return text;  // "(a) (b)": not one pair
    }
    text = text.mid(1, text.size() - 2);
  }
}

QString stripQuotes(QString text) {
  text = text.trimmed();
  if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"') &&
      text.count(QLatin1Char('"')) == 2)
    text = text.mid(1, text.size() - 2).trimmed();
  return text;
}

// A synonym's text: single spaces, no enumeration "2." in front, no separator left dangling at the end
// ("holdovat (čemu) - (např. ...)" leaves "holdovat -").
QString cleanWord(QString word) {
  static const QRegularExpression enumeration(QStringLiteral("^\\d{1,2}\\.\\s*(?=\\p{L})"));
  word = word.simplified();
  word.remove(enumeration);
  for (;;) {
    if (word.size() < 2) break;
    const QChar last = word.back();
    const bool separator = last == QLatin1Char(',') || last == QLatin1Char(';') || last == QLatin1Char(':');
    const bool spacedDash =
        (last == QLatin1Char('-') || last == QChar(0x2013)) && word[word.size() - 2].isSpace();
    if (!separator && !spacedDash) break;
    word.chop(1);
    word = word.trimmed();
  }
  return word;
}

struct Segment {
  QString word;
  QStringList glosses;
  QChar separatorBefore;
};

bool commaBetweenDigits(const QString& line, qsizetype at) {
  return at > 0 && at + 1 < line.size() && line[at - 1].isDigit() && line[at + 1].isDigit();
}

// "on(a)": a parenthesis glued to a word around a short ending is part of the word, not a gloss.
qsizetype gluedEnding(const QString& line, qsizetype open) {
  if (open == 0 || !line[open - 1].isLetter()) return -1;
  const qsizetype close = line.indexOf(QLatin1Char(')'), open);
  if (close < 0 || close - open - 1 < 1 || close - open - 1 > 3) return -1;
  for (qsizetype i = open + 1; i < close; ++i)
    if (!line[i].isLetter() && line[i] != QLatin1Char('-')) return -1;
  return close;
}

std::vector<Segment> splitSegments(const QString& line, bool splitSynonyms) {
  std::vector<Segment> segments(1);
  QString gloss;
  int depth = 0;
  // A quotation is one text: "samý svaly, mozek nikde". A lone quote mark protects nothing.
  const bool pairedQuotes = line.count(QLatin1Char('"')) % 2 == 0;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    Segment& current = segments.back();
    if (depth == 0 && quoted) {
      current.word += c;
      if (c == QLatin1Char('"') || c == QChar(0x201C)) quoted = false;
      continue;
    }
    const bool opensQuote = (c == QLatin1Char('"') && pairedQuotes) ||
                            (c == QChar(0x201E) && line.indexOf(QChar(0x201C), i) > i);  // „…“
    if (depth == 0 && opensQuote) {
      current.word += c;
      quoted = true;
      continue;
    }
    if (depth == 0) {
      if (c == QLatin1Char('(')) {
        const qsizetype close = gluedEnding(line, i);
        if (close > 0) {
          current.word += line.mid(i, close - i + 1);
          i = close;
        } else {
          depth = 1;
          gloss.clear();
        }
      } else if (c == QLatin1Char(')')) {
        // a stray closing parenthesis is dropped
      } else if (splitSynonyms && (c == QLatin1Char(';') || (c == QLatin1Char(',') && !commaBetweenDigits(line, i)))) {
        segments.push_back(Segment{QString(), QStringList(), c});
      } else {
        current.word += c;
      }
      continue;
    }
    if (c == QLatin1Char('(')) {
      ++depth;
    } else if (c == QLatin1Char(')') && --depth == 0) {
      current.glosses << gloss;
      current.word += QLatin1Char(' ');  // "kontrolovaná (řízená) ekonomika" keeps its space
      continue;
    }
    gloss += c;
  }
  if (depth > 0) segments.back().glosses << gloss;  // an unclosed gloss runs to the end of the line
  return segments;
}

FreeDictTranslation parseTranslationLine(QString line, const SubjectTagMap& tags, TextLanguage language,
                                         bool splitSynonyms, QString* pronunciation) {
  static const QRegularExpression senseNumber(QStringLiteral("^\\d{1,2}\\.\\s+"));
  static const QRegularExpression leadingBracket(QStringLiteral("^\\[([^\\[\\]]*)\\]\\s*"));
  static const QRegularExpression bracket(QStringLiteral("\\[([^\\[\\]]{1,24})\\]"));
  static const QRegularExpression soundInParentheses(QStringLiteral("\\(\\s*\\[([^\\[\\]\\s]{1,30})\\]\\s*\\)"));

  FreeDictTranslation result;
  line = cleanFreeDictText(line).trimmed();
  line.remove(senseNumber);
  for (;;) {
    const QRegularExpressionMatch match = leadingBracket.match(line);
    if (!match.hasMatch() || !looksLikeTag(match.capturedView(1))) break;
    (tags.find(match.capturedView(1)) ? result.tags : result.unknownTags) << match.captured(1).trimmed();
    line = line.mid(match.capturedLength());
  }
  // Known tags also stand inside the text ("olše ([bot.])", "porada [amer.]"); other brackets are text.
  QString rest;
  qsizetype from = 0;
  for (auto it = bracket.globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (!tags.find(match.capturedView(1))) continue;
    result.tags << match.captured(1).trimmed();
    rest += QStringView(line).sliced(from, match.capturedStart() - from);
    from = match.capturedEnd();
  }
  rest += QStringView(line).sliced(from);
  // What remains alone in brackets inside parentheses is a pronunciation: "balík ([pEk])".
  const QRegularExpressionMatch sound = soundInParentheses.match(rest);
  if (sound.hasMatch()) {
    if (pronunciation->isEmpty()) *pronunciation = QLatin1Char('[') + sound.captured(1) + QLatin1Char(']');
    rest.remove(sound.capturedStart(), sound.capturedLength());
  }

  std::vector<Segment> segments = splitSegments(rest, splitSynonyms);
  if (language == TextLanguage::Czech) {
    for (std::size_t i = 1; i < segments.size();) {
      if (!opensCzechClause(segments[i].word)) {
        ++i;
        continue;
      }
      Segment& previous = segments[i - 1];
      previous.word += segments[i].separatorBefore + segments[i].word;
      previous.glosses << segments[i].glosses;
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (Segment& segment : segments) {
    FreeDictSense sense;
    sense.word = cleanWord(segment.word);
    for (const QString& gloss : segment.glosses) {
      const QString text = stripOuterParentheses(gloss.simplified());
      if (!text.isEmpty()) sense.glosses << text;
    }
    if (sense.word.isEmpty() && !sense.glosses.isEmpty()) sense.word = cleanWord(sense.glosses.takeFirst());
    if (!sense.word.isEmpty()) result.senses.push_back(std::move(sense));
  }
  return result;
}

// "word /ˈwɜːd/ <n>": marks and pronunciation are peeled off the end of the headword line.
void parseHeadwordLine(QString line, FreeDictEntry& entry) {
  static const QRegularExpression mark(QStringLiteral("\\s*<([^<>]{1,20})>$"));
  static const QRegularExpression sound(QStringLiteral("\\s+(/[^/]+/)$"));
  line = cleanFreeDictText(line).simplified();
  for (;;) {
    const QRegularExpressionMatch match = mark.match(line);
    if (!match.hasMatch() || match.capturedStart() == 0) break;
    entry.partsOfSpeech.prepend(match.captured(1).simplified());
    line.truncate(match.capturedStart());
  }
  const QRegularExpressionMatch match = sound.match(line);
  if (match.hasMatch() && hasPhoneticSign(match.capturedView(1))) {
    entry.pronunciation = match.captured(1);
    line.truncate(match.capturedStart());
  }
  entry.headword = line.trimmed();
}

// "bias, sponsor" is a glossary heading turned round; its translation "zkreslení, sponzor" is one
// text, not two synonyms.
bool hasCommaOutsideParentheses(const QString& text) {
  int depth = 0;
  for (QChar c : text) {
    if (c == QLatin1Char('(')) ++depth;
    if (c == QLatin1Char(')') && depth > 0) --depth;
    if (c == QLatin1Char(',') && depth == 0) return true;
  }
  return false;
}

}  // namespace

QString cleanFreeDictText(const QString& text) {
  static const QRegularExpression markup(QStringLiteral("</?(SUB|SUP)>"), QRegularExpression::CaseInsensitiveOption);
  QString clean = text;
  clean.replace(QLatin1String("\\\""), QLatin1String("\""));
  clean.replace(QLatin1String("\\'"), QLatin1String("'"));
  clean.remove(markup);
  return clean;
}

FreeDictEntry parseFreeDictEntry(const QString& body, const QString& fallbackHeadword, const SubjectTagMap& tags,
                                 TextLanguage translationLanguage) {
  FreeDictEntry entry;
  QStringList lines = body.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.front().trimmed().isEmpty()) lines.removeFirst();
  if (lines.isEmpty()) {
    entry.headword = fallbackHeadword.simplified();
    return entry;
  }
  parseHeadwordLine(lines.takeFirst(), entry);
  if (entry.headword.isEmpty()) entry.headword = fallbackHeadword.simplified();
  const bool splitSynonyms = !hasCommaOutsideParentheses(entry.headword);
  for (const QString& line : lines) {
    const QString text = line.trimmed();
    if (text.isEmpty()) continue;
    if (text.startsWith(QLatin1String("Note:"), Qt::CaseInsensitive)) {
      const QString note = stripOuterParentheses(stripQuotes(cleanFreeDictText(text.mid(5)).simplified()));
      if (!note.isEmpty()) entry.notes << note;
      continue;
    }
    FreeDictTranslation translation =
        parseTranslationLine(text, tags, translationLanguage, splitSynonyms, &entry.pronunciation);
    if (!translation.senses.empty()) entry.translations.push_back(std::move(translation));
  }
  return entry;
}

}  // namespace tarv::builtin
