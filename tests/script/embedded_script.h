// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson script that the window definition carries, as the test fixture for
// the configuration pass. The window's own copy lives in its form; this one
// must stay line for line the same.
#pragma once

#include <string>
#include <vector>

namespace zyk::test {

inline std::vector<std::string> EmbeddedScript()
{
    return {
        "[",
        "Epizykloide und Hypozykloide",
        "[37",
        "111001011111",
        "#1",
        "300",
        "20",
        "10",
        "150",
        "Innenkreis",
        "#2",
        "200",
        "2",
        "10",
        "50",
        "Außenkreis",
        "#3",
        "100",
        "-100",
        "10",
        "0",
        "Verschiebung",
        "#4",
        "1",
        "16",
        "1",
        "1",
        "4",
        "Kurvenlänge",
        "#5",
        "reine Kurve",
        "39",
        "#6",
        "Zahnrad",
        "#RX",
        "57",
        "Epizykloide",
        "Hypozykloide",
        "beide Kurven",
        " ",
        " ",
        "#R1",
        "#C1a",
        "#H",
        "652",
        "[",
        "Epizykloide und Hypozykloide",
        "  ",
        "Radius des In- und Außenkreises sowie Verschiebung des Punktes am Rollbalken "
        "einstellen.",
        "Anzahl der vollständigen Kurvenzüge am Rollbalken \"Kurvenlänge\" einstellen.",
        "[#]",
    };
}

} // namespace zyk::test
