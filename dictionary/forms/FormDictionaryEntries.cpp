// The main window's entry commands: "Nový", "Upravit", "Odstranit", the database properties box and the
// rebuild of the phrase links.
#include "platform/BusyCursor.h"
#include <QApplication>
#include <QItemSelectionModel>
#include <QMessageBox>

#include "common/Error.h"
#include "dictionary/core/Dictionary.h"
#include "dictionary/core/PropertiesText.h"
#include "dictionary/forms/EntryEditor.h"
#include "dictionary/forms/FormDictionary.h"
#include "dictionary/forms/ResultTreeView.h"

namespace tarv {

namespace {


// The lines of the properties text as a table: the header values, then one row per subject dictionary
// with its count aligned, the edition headings between them.
QString propertiesHtml(const QStringList& lines) {
  QString html = QStringLiteral("<table cellspacing='0' cellpadding='1'>");
  bool subjects = false;
  for (const QString& line : lines) {
    if (!subjects) {
      const qsizetype colon = line.indexOf(QLatin1Char(':'));
      html += QStringLiteral("<tr><td><b>%1</b></td><td colspan='2'>%2</td></tr>")
                  .arg(line.left(colon + 1).toHtmlEscaped(), line.mid(colon + 1).trimmed().toHtmlEscaped());
      subjects = line == QLatin1String("Obory:");
      continue;
    }
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) {  // an edition heading
      html += QStringLiteral("<tr><td></td><td colspan='2'><i>%1</i></td></tr>").arg(line.trimmed().toHtmlEscaped());
      continue;
    }
    const QString item = line.mid(tab + 1);
    const qsizetype split = item.lastIndexOf(QStringLiteral(": "));
    html += QStringLiteral("<tr><td></td><td>%1&nbsp;&nbsp;</td><td align='right'>%2</td></tr>")
                .arg(item.left(split).toHtmlEscaped(), item.mid(split + 2).toHtmlEscaped());
  }
  return html + QStringLiteral("</table>");
}

}  // namespace

void TFormDictionary::connectEntryCommands() {
  // A click makes a node current before it selects it; the commands follow the selection as well, or a
  // clicked translation would leave "Upravit" off.
  for (ResultTreeView* view : {VirtualStringTreeTerm, VirtualStringTreeKeyword}) {
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, view] {
      if (focusWidget() == view) TreeFocusChanged(view);
    });
  }
  // Nothing is focused yet.
  setActionEnabled(QStringLiteral("Edit"), false);
  setActionEnabled(QStringLiteral("DeleteTerm"), false);
}

ResultTreeView* TFormDictionary::focusedTree() const {
  QWidget* focus = focusWidget();
  if (focus == VirtualStringTreeTerm) return VirtualStringTreeTerm;
  if (focus == VirtualStringTreeKeyword) return VirtualStringTreeKeyword;
  return nullptr;
}

void TFormDictionary::NewTermExecute() { NewEntry(*engine_, this); }

void TFormDictionary::EditExecute() {
  if (ResultTreeView* view = focusedTree()) EditFocusedEntry(*engine_, *view, this);
}

void TFormDictionary::DeleteTermExecute() {
  ResultTreeView* view = focusedTree();
  if (!view || !view->canDeleteFocusedNode()) return;
  if (!askYesNo(QStringLiteral("Odstranit"), QStringLiteral("Opravdu chcete odstranit vybraný záznam?"))) return;
  DeleteFocusedEntry(*engine_, *view, this);
  TreeFocusChanged(view);  // the focus moved to another node, or to none
}

void TFormDictionary::ShowDatabasePropertiesExecute() {
  const QString caption = QStringLiteral("Vlastnosti databáze");
  QStringList lines;
  try {
    BusyCursor busy;
    lines = DatabasePropertiesLines(*engine_);
  } catch (const Error& e) {
    showMessage(caption, e.message(), MessageIcon::Error);
    return;
  }
  QMessageBox box(QMessageBox::Information, caption, propertiesHtml(lines), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("DatabasePropertiesBox"));
  box.setTextFormat(Qt::RichText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

void TFormDictionary::BuildKeywords1Execute() { engine_->RebuildPhraseLinks(); }

}  // namespace tarv
