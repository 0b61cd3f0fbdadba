// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson window's controls that the tests and benchmarks act on, found by
// their names in the window definition: they reach the window as a user does,
// through its widgets.
#pragma once

#include "widgets/aligned_panel.h"
#include "widgets/paint_box.h"
#include "widgets/spin_button.h"
#include "widgets/spin_edit.h"
#include "widgets/track_bar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <stdexcept>
#include <string>

namespace zyk::test {

// Looks up its controls once, while it is constructed, and then serves as a set of plain pointers.
// The window keeps ownership, so a Form must not be used after its window is gone.
class Form
{
    // First: the members below are found through it as they are initialised.
    QWidget &window_;

    // Searches all descendants of the window, and both name and class must match: a control of the
    // right name but another type counts as absent.
    template <typename Widget> Widget *Find(const char *name) const
    {
        auto *widget = window_.findChild<Widget *>(QString::fromLatin1(name));
        // Throwing here ends the construction of the Form, so a finished one holds no null pointer
        // and tests can use its members unchecked.
        if (!widget)
            throw std::logic_error(std::string("the window has no control ") + name);
        return widget;
    }

public:
    // The body is empty because the member initialisers below do the work, in the order of
    // declaration. The window must already have its controls, and one missing name fails the whole
    // Form, even for a test that does not use that control.
    explicit Form(QWidget &window) : window_(window) {}

    TrackBar *TB1 = Find<TrackBar>("TB1"), *TB2 = Find<TrackBar>("TB2"),
             *TB3 = Find<TrackBar>("TB3"), *TB4 = Find<TrackBar>("TB4"),
             *TB6 = Find<TrackBar>("TB6"), *TB7 = Find<TrackBar>("TB7"),
             *TB8 = Find<TrackBar>("TB8");
    SpinButton *s13 = Find<SpinButton>("s13"), *s15 = Find<SpinButton>("s15"),
               *Rx3 = Find<SpinButton>("Rx3"), *Rx4 = Find<SpinButton>("Rx4");
    QLabel *L2 = Find<QLabel>("L2"), *L3 = Find<QLabel>("L3"), *L6 = Find<QLabel>("L6"),
           *L7 = Find<QLabel>("L7"), *L8 = Find<QLabel>("L8"), *L9 = Find<QLabel>("L9"),
           *L10 = Find<QLabel>("L10"), *L11 = Find<QLabel>("L11"), *L12 = Find<QLabel>("L12");
    QCheckBox *CB1 = Find<QCheckBox>("CB1"), *CB2 = Find<QCheckBox>("CB2");
    // Hidden choices are found too, since the search goes by parentage and not by visibility.
    QRadioButton *r1 = Find<QRadioButton>("r1"), *R2 = Find<QRadioButton>("R2"),
                 *R3 = Find<QRadioButton>("R3"), *R4 = Find<QRadioButton>("R4"),
                 *R5 = Find<QRadioButton>("R5"), *R6 = Find<QRadioButton>("R6"),
                 *r7 = Find<QRadioButton>("r7");
    // Names are matched with their case, hence Rx1 beside rx2. Rx3 and Rx4 above are spin buttons;
    // asking for them as SpinEdit would throw.
    SpinEdit *Rx1 = Find<SpinEdit>("Rx1"), *rx2 = Find<SpinEdit>("rx2");
    QPushButton *D2 = Find<QPushButton>("D2");
    QToolButton *S14 = Find<QToolButton>("S14");
    PaintBox *PaintBox1 = Find<PaintBox>("PaintBox1");
    AlignedPanel *P12 = Find<AlignedPanel>("P12"), *P14 = Find<AlignedPanel>("P14"),
                 *P17 = Find<AlignedPanel>("P17"), *P25 = Find<AlignedPanel>("P25");
    QPlainTextEdit *M2 = Find<QPlainTextEdit>("M2");
    QLineEdit *E1 = Find<QLineEdit>("E1");
    QListWidget *ListBox1 = Find<QListWidget>("ListBox1");
};

} // namespace zyk::test
