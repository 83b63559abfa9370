/*
 * Connects the shelter windows to the main window and the program state. The constructor publishes
 * ShowEditor as the ShowShelterForm entry and ties the menu item to that entry. The editor then
 * reaches the county picker, the list and the report dialog through hooks that lead back into
 * Impl. Each window is a local object run with exec, so it is gone when the call returns, and what
 * must last is written to the state.
 */
#include "shelters/ui/SheltersCommands.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>

#include "shelters/ui/ShelterForm.h"
#include "shelters/ui/ShelterListForm.h"
#include "shelters/ui/ShelterPrintForm.h"
#include "state/ProgramState.h"
#include "track/ui/SelectCountyForm.h"

namespace {
// The main window's top menus that stay shut while the shelter editor is
// open; the rain/river, tides and traffic menus keep their state.
constexpr const char* kShelterLockedMenus[] = {"mainmenu_File",      "mainmenu_Map",        "mainmenu_Move",
                                               "mainmenu_Overlay",   "mainmenu_Pop_Screen", "MainMenu_Timing",
                                               "mainmenu_Utilities", "mainmenu_WhatIfs",    "mainmenu_Advisory",
                                               "mainmenu_Help",      "mainmenu_DisplayMode"};
}  // namespace

// Does the work behind the public class. The hooks and the published entry capture its address, so
// it is kept on the heap and must outlive their use.
struct SheltersCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;

    // Made on first need and then kept, so the choices of Printer Setup last from one report
    // dialog to the next.
    std::unique_ptr<QPrinter> ownPrinter;
    void SetMainMenusEnabled(bool on)
    {
        // Names for which the main window has no action are passed over.
        for (const char* name : kShelterLockedMenus)
            if (QAction* a = form.Action(QLatin1String(name)))
                a->setEnabled(on);
    }

    int PickCounty()
    {
        CountySelectionSettings& sel = state.core.Settings.CountySelection;
        SelectCountyForm picker(form.Window(), state.map.Counties, state.map.States, state.evac.FacilitiesLoaded != 0,
                                sel.LastStateIdx, sel.LastCountyIdx);
        picker.exec();
        // The result of exec is not looked at: the picker's indexes are written back however it
        // closed, and the next opening starts from them.
        sel.LastStateIdx = static_cast<int16_t>(picker.LastStateIdx());
        sel.LastCountyIdx = static_cast<int16_t>(picker.LastCountyIdx());
        state.track.SelectedCountyIdx = static_cast<int16_t>(picker.SelectedCountyIdx());
        return picker.SelectedCountyIdx();
    }

    void ShowList()
    {
        ShelterListForm::Hooks h;
        h.SetPrintRequest = [this](int code) { state.mainwindow.PrintRequest = static_cast<int16_t>(code); };
        // The entry is looked up at the click, not when the list opens, and an empty one makes
        // Print do nothing.
        h.ShowPrintDialog = [this] {
            if (const auto& print = form.Neighbours().OpenPrintDialog)
                print();
        };
        ShelterListForm list(form.Window(), state.shelters, reporter, std::move(h), state.mainwindow.ListWindowLeft);
        list.move(form.DockedListPosition());
        list.exec();
    }

    // The shelter reports print on the program's printer; a build without
    // the printing commands keeps one printer of its own for them.
    QPrinter* ReportPrinter()
    {
        // The program's printer comes first; an empty entry and a null printer both fall through
        // to the private one.
        if (const auto& printer = form.Neighbours().Printer)
            if (QPrinter* p = printer())
                return p;
        if (!ownPrinter)
            ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return ownPrinter.get();
    }

    void ShowReports(ShelterForm& editor)
    {
        ShelterPrintForm::Hooks h;
        // The editor is held by reference: the hook lives only as long as the dialog below, which
        // ends before ShowReports returns.
        h.PrinterSetup = [&editor](QPrinter& printer) {
            // The printers and a PDF file: with no printer installed, the file.
            QPrintDialog dialog(&printer, &editor);
            dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
            dialog.exec();
        };
        ShelterPrintForm dialog(&editor, state.shelters, state.core.Settings.ShelterPrint, ReportPrinter(), reporter,
                                std::move(h));
        dialog.exec();
    }

    void ShowEditor()
    {
        ShelterForm::Hooks h;
        h.PickCounty = [this] { return PickCounty(); };
        h.DisableMainMenus = [this] { SetMainMenusEnabled(false); };
        h.EnableMainMenus = [this] { SetMainMenusEnabled(true); };
        h.ShowShelterList = [this](ShelterForm&) { ShowList(); };
        h.ShowPrintDialog = [this](ShelterForm& editor) { ShowReports(editor); };
        h.ShowHelp = [this](int topic) { form.ShowHelpTopic(topic); };
        ShelterForm editor(form.Window(), state.shelters, state.core.AppDir, state.map.Counties, reporter,
                           std::move(h));
        editor.exec();
    }
};

SheltersCommands::SheltersCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                                   const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;
    Impl* d = d_.get();
    form.Neighbours().ShowShelterForm = [d] { d->ShowEditor(); };
    // The menu item opens the window through the entry above (another
    // window may stand in for it).
    {
        // Keeps a pointer to the services, not a copy of the function, so the click and the
        // availability test both follow the entry as it is at that moment.
        ProgramHost::NeighbourServices* n = &form.Neighbours();
        onAction(QStringLiteral("mainmenu_GeneralMenus(0)"), [n] {
            if (n->ShowShelterForm)
                n->ShowShelterForm();
        });
        form.SetAvailableWhen(QStringLiteral("mainmenu_GeneralMenus(0)"),
                              [n] { return static_cast<bool>(n->ShowShelterForm); });
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
SheltersCommands::~SheltersCommands() = default;

// The shelter windows are modal: none is left open to close.
void SheltersCommands::CloseResultWindows() {}
