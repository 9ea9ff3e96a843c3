// SPDX-License-Identifier: MIT
#include "platform/gui/FileChooser.h"

#include "platform/gui/MessageBox.h"
#include "platform/gui/QtConvert.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Runs a modal Qt file dialog and returns the chosen path in the file system's encoding, or
// nullopt on cancel. SetUp turns the request into dialog settings once; RunFileChooser then shows
// that same dialog until the user cancels, picks a file to open, or agrees to replace one.
QString DefaultTitle(bool bSave)
{
    return bSave ? QStringLiteral("Save As") : QStringLiteral("Open");
}

void SetUp(QFileDialog& dialog, const TFileChooserRequest& request)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt asks only about files it may create; the question is ours below.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowTitle(request.title.empty() ? DefaultTitle(request.save)
                                                : ToQString(request.title.c_str()));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // One existing file in either mode: ConfirmReplace relies on this when it says the file exists
    // without looking.
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString extension = ToQString(request.extension.c_str());
    const QString pattern =
        extension.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + extension;
    // The name "Text" with extension "txt" gives "Text (*.txt)"; without an extension it gives
    // "Text (*)".
    dialog.setNameFilter(ToQString(request.filterName.c_str()) + QStringLiteral(" (") + pattern +
                         QStringLiteral(")"));
    dialog.setDefaultSuffix(extension);
}

bool ConfirmReplace(const QFileDialog& dialog, const QString& path)
{
    const CString text =
        FromQString(QFileInfo(path).fileName() +
                    QStringLiteral(" already exists.\nDo you want to replace it?"));
    const CString caption = FromQString(dialog.windowTitle());
    return AfxShowMessageBox(nullptr, text, caption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

} // namespace

std::optional<std::string> RunFileChooser(const TFileChooserRequest& request)
{
    QFileDialog dialog;
    SetUp(dialog, request);
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty())
            return std::nullopt;
        if (!request.save || ConfirmReplace(dialog, files.first()))
            return QFile::encodeName(files.first()).toStdString();
        // A refused replacement is no cancel: the dialog comes back with the same file chosen.
        dialog.selectFile(files.first());
    }
    return std::nullopt;
}
