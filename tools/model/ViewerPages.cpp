#include "ViewerPages.h"

#include "HtmlPage.h"

#include "commands/MainMenu.h"
#include "commands/StructureCommand.h"

#include <algorithm>
#include <iterator>

namespace torsanel {

namespace {

const char* const kQuickGuide = R"(<h2>Getting around</h2>
<ul>
<li><b>Turn</b> the body: drag with the left mouse button in the 3D view.</li>
<li><b>Pan</b>: drag with the middle button, or with the left button while holding Shift.</li>
<li><b>Zoom</b>: turn the mouse wheel, or drag with the left button while holding Ctrl.</li>
<li><b>Views</b>: the View menu turns the camera to the front, back, left, right, top or bottom
(Ctrl+1, Ctrl+2, Ctrl+4, Ctrl+3, Ctrl+7, Ctrl+8); Home, or the button in the lower left corner of the
3D view, frames the whole body again; F frames the selected structures.</li>
</ul>
<h2>Structures</h2>
<ul>
<li><b>Point</b> at a structure to read its name in the line above the 3D view.</li>
<li><b>Click</b> a structure to select it: it turns red, its page appears here, it is marked in the
structure list, and the camera now turns about it. Ctrl+click adds more structures to the selection
(or takes one out); Esc selects none. The translucent skin is never picked, so clicks reach what lies
beneath it.</li>
<li>The <b>structure list</b> on the right shows and hides structures with their check boxes (or the
Space key). Its two buttons switch between an alphabetical list and the folder tree, where a
folder's check box shows or hides everything in it.</li>
<li>Type in the <b>search field</b> above the list to find structures by the words of their names in
any order, or by other names ("T5", "backbone"), the best match first; Enter selects it.</li>
<li><b>Right-click</b> a structure, in the 3D view, the cross-section view or the list, for
"Hide", "Hide Others", "Show All", "See-through", "Label" and more; the keys H, Shift+H, Alt+H, T and
L do the same for the selection. Ctrl+Z takes any change back.</li>
</ul>
<h2>Cross sections</h2>
<p>The Cross Section menu (Transverse, Coronal, Sagittal), or the button in the upper left corner of
the 3D view, opens the cross-section view beside the 3D view. Drag with the left button there to move
the cutting plane; a translucent marker shows the plane in the 3D view.</p>
<h2>Visible sets and views</h2>
<p>File, "Save Visible Set..." stores which structures are shown in a .tnvs file; "Load Visible
Set..." brings such a set back. "Save View..." stores the whole view (shown and selected structures,
the camera, the cross section) in a small file that "Open View..." brings back.</p>
)";

// How a key of the tables reads on the page: "Ctrl+Shift+Z; Ctrl+Y" holds two.
std::string KeyText(std::string_view keys) {
    std::string text;
    for (std::size_t start = 0; start < keys.size();) {
        const std::size_t end = std::min(keys.find("; ", start), keys.size());
        if (!text.empty())
            text += " or ";
        text += HtmlPage::Escape(keys.substr(start, end - start));
        start = end + 2;
    }
    return text;
}

// Whether the structure list keeps keys for moving its caret.
bool ListKeeps(std::string_view keys) {
    return std::any_of(std::begin(kListMoveKeys), std::end(kListMoveKeys),
                       [keys](const char* key) { return keys == key; });
}

// The keys of every menu command, in menu order, from the tables the viewer builds its menus from,
// then the keys the structure list keeps for itself.
std::string MenuKeyRows() {
    std::string rows;
    const auto row = [&rows](std::string_view keys, std::string_view menu, std::string_view text) {
        if (keys.empty())
            return;
        // A key the list keeps acts from the views only.
        const std::string where = ListKeeps(keys) ? " (3D and cross-section views)" : "";
        rows += "<tr><td>" + KeyText(keys) + where + "</td><td>" + HtmlPage::Escape(menu) + " &gt; " +
                HtmlPage::Escape(text) + "</td></tr>\n";
    };
    for (const MainMenuRow& item : MainMenuTable()) {
        if (item.id == kStructureCommandsHere) {
            for (const StructureCommandInfo* command : MenuCommands(MainMenu)) {
                if (std::string_view(command->mainMenu) == item.menu)
                    row(command->shortcut, command->mainMenu, command->text);
            }
        } else if (item.text) {
            row(item.shortcut, item.menu, item.text);
        }
    }
    std::string listKeys;
    for (const char* key : kListMoveKeys)
        listKeys += (listKeys.empty() ? "" : ", ") + HtmlPage::Escape(key);
    rows += "<tr><td>" + listKeys + "</td><td>move to the first or last line (structure list)</td></tr>\n";
    return rows;
}

// What a command does, in a few words, by its id in the main menu's or the structure commands' table.
// A command without one shows an empty cell, which the help's tests catch.
const char* CommandHelp(int id) {
    switch (id) {
    case CmdLoadVisibleSet:
        return "show exactly the structures of a visible set (.tnvs file), hide the rest";
    case CmdSaveVisibleSet:
        return "write the names of the visible structures to a visible set (.tnvs file)";
    case CmdOpenView:
        return "bring back a view file: structures shown, see-through, selected and labelled, camera, "
               "cross section";
    case CmdSaveView:
        return "write the whole view to a view file (.tnview)";
    case CmdSavePicture:
        return "write the 3D view, labels included, to a PNG file (1 to 4 times its size, background "
               "optionally transparent)";
    case CmdExit:
        return "close the viewer";
    case CmdFindStructure:
        return "put the keyboard in the search field, its text ready to be typed over";
    case CmdUndo:
        return "take back the last change of what is shown, see-through or labelled";
    case CmdRedo:
        return "make the change taken back again";
    case CmdResetView:
        return "turn the camera back to the whole body";
    case CmdViewFront:
    case CmdViewLeft:
    case CmdViewRight:
    case CmdViewBack:
    case CmdViewTop:
    case CmdViewBottom:
        return "look at the body from that side";
    case CmdShowList:
        return "the structure list as one alphabetical list";
    case CmdShowTree:
        return "the structure list as a tree of folders";
    case CmdTransverse:
        return "open the cross-section view on a plane across the body";
    case CmdCoronal:
        return "open the cross-section view on a plane from side to side (front and back apart)";
    case CmdSagittal:
        return "open the cross-section view on a plane from front to back (left and right apart)";
    case CmdRadiological:
        return "switch: show cross sections as radiology does (transverse from the feet, coronal from "
               "the front)";
    case CmdCut3D:
        return "switch: cut the 3D body at the cross-section plane, closing cut structures with flat "
               "faces";
    case CmdHelp:
        return "this page";
    case CmdAbout:
        return "the program's version and the model's sources";
    case CmdWebPage:
        return "open Torsanel's web page in a browser";
    case static_cast<int>(StructureCommand::Hide):
        return "hide the selected structures";
    case static_cast<int>(StructureCommand::HideOthers):
        return "hide every structure but the selected ones";
    case static_cast<int>(StructureCommand::ShowAll):
        return "show every structure, solid";
    case static_cast<int>(StructureCommand::ResetVisibility):
        return "show what the model shows at start, nothing see-through";
    case static_cast<int>(StructureCommand::SeeThrough):
        return "make the selected structures see-through (solid again if they are)";
    case static_cast<int>(StructureCommand::FadeOthers):
        return "make every other shown structure see-through, the selected ones solid";
    case static_cast<int>(StructureCommand::Label):
        return "pin the names of the selected structures to the model";
    case static_cast<int>(StructureCommand::ClearLabels):
        return "remove every label";
    case static_cast<int>(StructureCommand::FrameSelection):
        return "turn and zoom the camera to fit the selected structures";
    case static_cast<int>(StructureCommand::SelectNone):
        return "select nothing";
    default:
        return "";
    }
}

// One table per menu of the menu bar, item by item in menu order, from the tables the viewer builds
// its menus from: the item, its key, what it does.
std::string MenuTables() {
    std::string html;
    std::string_view current;
    const auto row = [&html](std::string_view menu, std::string_view text, std::string_view keys, int id,
                             bool checkable) {
        std::string keyCell = KeyText(keys);
        if (!keys.empty() && ListKeeps(keys))
            keyCell += " (3D and cross-section views)";
        html += "<tr><td>" + HtmlPage::Escape(menu) + " &gt; " + HtmlPage::Escape(text) +
                (checkable ? " (on or off)" : "") + "</td><td>" + keyCell + "</td><td>" +
                HtmlPage::Escape(CommandHelp(id)) + "</td></tr>\n";
    };
    for (const MainMenuRow& item : MainMenuTable()) {
        if (item.menu != current) {
            if (!current.empty())
                html += "</table>\n";
            current = item.menu;
            html += "<h3>" + HtmlPage::Escape(current) + "</h3>\n" +
                    "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                    "<tr><th>Item</th><th>Key</th><th>does</th></tr>\n";
        }
        if (item.id == kStructureCommandsHere) {
            for (const StructureCommandInfo* command : MenuCommands(MainMenu)) {
                if (std::string_view(command->mainMenu) == item.menu)
                    row(command->mainMenu, command->text, command->shortcut, static_cast<int>(command->id),
                        false);
            }
        } else if (item.text) {
            row(item.menu, item.text, item.shortcut, item.id, item.checkable);
        }
    }
    if (!current.empty())
        html += "</table>\n";
    return html;
}

// The commands of the context menus, from the structure commands' table.
std::string ContextMenuText() {
    const auto names = [](MenuPlace place) {
        std::string text;
        for (const StructureCommandInfo* command : MenuCommands(place))
            text += (text.empty() ? "\"" : ", \"") + HtmlPage::Escape(command->text) + "\"";
        return text;
    };
    return "<p>Right-click a structure, in the 3D view, the cross-section view or the list, for " +
           names(OverStructure) + ". Right-click the background or an empty part of the list for " +
           names(OverEmptySpace) + ".</p>\n";
}

} // namespace

std::string ViewerPages::StartPage(std::string_view title, std::string_view introHtml) {
    std::string body(introHtml);
    body += kQuickGuide;
    body += "<p>More in the <a href=\"Help/index.html\">help</a>.</p>\n";
    return HtmlPage::Document(title, body);
}

std::string ViewerPages::Help() {
    std::string body =
        R"(<p>Torsanel shows a model of the human body in layers: skin, skeleton, organs and
muscles, or whatever the loaded model holds. The window has four parts: the 3D view, the
cross-section view beside it (closed at start), the information pane below them, and the structure
list with its search field on the right. The line above the 3D view names the structure under the
pointer.</p>

<h2>The 3D view</h2>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>To</th><th>do this</th></tr>
<tr><td>turn the model</td><td>drag with the left mouse button, or the arrow keys</td></tr>
<tr><td>pan</td><td>drag with the middle button, or Shift + left button</td></tr>
<tr><td>zoom</td><td>turn the mouse wheel, drag up and down with Ctrl + left button, or + and -</td></tr>
<tr><td>look from the front, back, left, right, top or bottom</td><td>View menu (keys below)</td></tr>
<tr><td>see the whole model again</td><td>the reset button in the lower left corner, or Home</td></tr>
<tr><td>select a structure</td><td>click it (press and release without moving)</td></tr>
<tr><td>add a structure to the selection, or take it out</td><td>Ctrl+click it</td></tr>
<tr><td>bring the selection into view</td><td>F, or View &gt; Frame Selection</td></tr>
<tr><td>hide, show, fade or label structures</td><td>right-click, or the keys below</td></tr>
</table>
<p>A selected structure is drawn with a red tint, its information page appears in the pane below, it is
selected in the structure list, and the camera turns about its centre from then on. A link on a page
to another structure selects that structure. Translucent structures such as the skin, and see-through
structures, cannot be picked: a click goes through them to the structure behind.</p>

<h2>The structure list and the search</h2>
<ul>
<li>Each structure has a check box: clear it to hide the structure, set it to show it again. Space does
the same for the selected lines.</li>
<li>The two buttons at the right of the search field switch between the <b>list</b> (every structure,
numbers and ordinal words in the order of their value: first rib, second rib, ...) and the
<b>tree</b> (structures in folders, such as Skeleton or Organs). A folder's check box shows or hides
everything inside it; a half-filled box means some of it is hidden.</li>
<li>The <b>search field</b> finds structures by the words of their names in any order ("femur left"
finds "left femur"), each typed word matching the start of a word, ignoring case, accents and British
or American spelling ("oesophagus", "esophagus"). It also finds them by their <b>other names</b>:
abbreviations ("T5"), lay and Latin names ("backbone", "collar bone"), ids ("FMA9922"); a structure
found that way shows the other name after its own in the list. The best match comes first: the name
itself, then an other name itself, then names whose words begin with the typed words in the typed
order, then in any order, then other names that do, then names and other names that hold the typed
words anywhere. Among equals, names in which the typed words are whole words come first ("rib 1"
before "rib 11"), then shorter names ("left femur" before "head of left femur"). An empty field lists
every structure.</li>
<li>In the search field, Enter selects the best match and gives the keyboard to the 3D view, so that F,
H, T and L act on it at once; Down moves into the list; Esc empties the field and gives the keyboard to
the 3D view.</li>
<li>Selecting a line selects the structure, as a click in the 3D view does; Ctrl+click adds a line
to the selection or takes it out, Shift+click selects every line from the last one clicked. In the
list, Home and End move to its first and last line.</li>
<li>Right-click a line for the same commands as in the 3D view.</li>
</ul>

<h2>See-through and labels</h2>
<p>Besides shown and hidden, a structure can be <b>see-through</b>: still drawn, but faded, so that what
lies inside or behind it shows through. "See-through" (T) makes the selected structures see-through, or
solid again when they already are; "Fade Others" (Shift+T) makes every other shown structure
see-through and the selected ones solid. "Show All" and "Reset Visibility" make everything solid again.
A see-through structure cannot be clicked or pointed at (choose it in the list, where its name is
dimmed and slanted); the cross-section view cuts it like any shown structure.</p>
<p>"Label" (L) pins the names of the selected structures to the model: a dot on the structure, a
leader line and the name beside the model. With the pointer over the 3D view the dot sits where the
pointer is. "Clear Labels" removes them all. Labels follow the model as it turns and hide while their
structure is hidden.</p>

<h2>The cross-section view</h2>
<p>Choose Transverse, Coronal or Sagittal in the Cross Section menu, or click the button in the upper
left corner of the 3D view, to open the cross-section view. It shows every visible structure cut by
one plane: transverse (across the body), coronal (front to back) or sagittal (left to right), each cut
filled in its structure's colour, the selection in red. The letters at the edges name the sides of the
body (R, L, A, P, S, I); the top right corner says where the plane is and how many structures it cuts.
The three buttons in its upper left corner switch the plane.</p>
<ul>
<li>Drag with the left button, or press Page Up and Page Down (or the up and down arrows), to move the
plane through the body, a millimetre a step (with Shift ten).</li>
<li>Drag with the middle button, or Shift + left button, to pan; turn the wheel, or drag with Ctrl +
left button, to zoom. The button in the lower left corner resets the view.</li>
<li>The plane shows in the 3D view as a translucent marker.</li>
<li>Point at a cut to read its name; click it to select its structure (Ctrl+click to add it);
right-click for the same commands as in the 3D view.</li>
<li><b>Radiological orientation</b> (Cross Section menu) turns the picture over to the way radiology
shows it: transverse cuts seen from the feet, coronal cuts seen from the front. It is off at start and
changes only the picture, not the plane.</li>
<li><b>Cut the body in 3D</b> (Cross Section menu) cuts the 3D view's body at the plane: the part on
the side the section is seen from is left out, and every cut structure is closed with a flat face in
its colour. The cut follows the plane as it moves; closing the cross-section view lifts it, and the
switch is remembered between runs.</li>
</ul>

<h2>Undo</h2>
<p>Every change of what is shown, see-through or labelled, however it was made (a menu, a key, a check
box, a loaded set or view), is one step that Edit &gt; Undo (Ctrl+Z) takes back and Edit &gt; Redo
(Ctrl+Shift+Z or Ctrl+Y) makes again. The camera, the selection and the cross section are not part of
undo. Edit &gt; Reset Visibility shows what the model shows at start.</p>

<h2>Visible sets, views and pictures</h2>
<ul>
<li>File &gt; "Save Visible Set..." writes the names of the visible structures to a file ending in
.tnvs; "Load Visible Set..." shows exactly the structures of such a file and hides the rest. A set
knows only shown and hidden.</li>
<li>File &gt; "Save View..." writes the whole view to a small file (.tnview): the structures shown,
see-through, selected and labelled, the camera and the cross section with its 3D cut; "Open View..."
brings it back. Names the open model lacks are skipped and counted in the status line; a view whose
names match no structure of this model at all (a view of another model) is refused and changes
nothing.</li>
<li>File &gt; "Save Picture..." writes the 3D view as it shows now, labels included, to a PNG file: the
view's size or 2, 3 or 4 times it, with a transparent background if you wish.</li>
</ul>

<h2>Menus</h2>
<p>Every command of the menu bar, with its key.</p>
)";
    body += MenuTables();
    body += R"(<h2>Context menus</h2>
)";
    body += ContextMenuText();
    body += R"(
<h2>Keys</h2>
<p>Keys without Ctrl act while the 3D view, the cross-section view or the structure list has the
keyboard focus (the 3D view has it at start; a click gives it to a view), never while you type in the
search field.</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>Key</th><th>does</th></tr>
)";
    body += MenuKeyRows();
    body += R"(<tr><td>Left, Right, Up, Down</td><td>turn the model by 15 degrees (3D view)</td></tr>
<tr><td>+ and -</td><td>zoom in and out (3D view)</td></tr>
<tr><td>Page Up, Page Down (Shift: ten times)</td><td>move the cutting plane by a millimetre (3D and
cross-section views); the up and down arrows too in the cross-section view</td></tr>
<tr><td>Space</td><td>show or hide the selected lines (structure list)</td></tr>
<tr><td>Enter, Down, Esc</td><td>select the best match; move into the list; empty the field (search
field)</td></tr>
<tr><td>Ctrl+click</td><td>add a structure to the selection or take it out (every view)</td></tr>
<tr><td>Shift+click</td><td>select a range of lines (structure list)</td></tr>
</table>

<h2>Without a mouse</h2>
<p>Everything the menus hold can be done with the keyboard alone, and a screen reader hears the name
of every pane, button and field, the list's names with their check boxes, and what is selected.</p>
<ol>
<li><b>Moving between the parts of the window:</b> Tab goes from the 3D view to its two buttons, the
cross-section view and its buttons (when it is open), the information page, the search field and
its buttons, and the structure list; Shift+Tab goes back. Space presses the button that has the
keys.</li>
<li><b>The menus:</b> Alt opens the menu bar; the arrow keys go through the menus and their items,
Enter chooses one, Esc closes the menu. Every item with a key shows it.</li>
<li><b>Finding and selecting a structure:</b> Ctrl+F (Edit &gt; Find Structure...) puts the keys in the
search field; type a name, then Enter selects the best match, or Down moves into the list, where the
arrows move the selection and Space shows or hides the selected lines.</li>
<li><b>Turning and zooming:</b> in the 3D view the arrows turn the body by 15 degrees, + and - zoom,
Ctrl+1 to Ctrl+8 give the six preset views, Home shows the whole body again.</li>
<li><b>Hiding and framing:</b> H hides the selection, Shift+H hides the others, Alt+H shows all, F
frames the selection; Ctrl+Z undoes.</li>
<li><b>Sections:</b> the Cross Section menu opens a transverse, coronal or sagittal cut; Page Up and
Page Down move the plane (Shift: ten millimetres).</li>
<li><b>Pictures:</b> File &gt; Save Picture... writes the 3D view into a file; its dialog is used with
Tab, the arrows and Enter.</li>
</ol>

<h2>Opening files</h2>
<p>A view file (.tnview), a visibility set (.tnvs) or a model folder opens with the viewer from a file
manager, or with <tt>torsanel FILE</tt>; what the file holds decides, not its name. A view file or set
opened while a viewer runs is offered to that window: it asks whether to open the file there (Open
Here) or in a window of its own (New Window). A model folder always opens in a new window.</p>

<h2>The command line</h2>
<p><code>torsanel --help</code> lists the options; <code>torsanel --version</code> prints the version.
Both need no display.</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><td>FILE</td><td>open a view file, a visibility set or a model folder, known by what it
holds (see Opening files above)</td></tr>
<tr><td>--data-dir DIR</td><td>read the model, structure list and pages from DIR</td></tr>
<tr><td>--set FILE</td><td>start with a visible set (.tnvs) loaded</td></tr>
<tr><td>--view FILE</td><td>start with a view file opened</td></tr>
<tr><td>--select NAME</td><td>start with a structure selected (may be given several times)</td></tr>
<tr><td>--frame</td><td>turn the camera at start to fit the selection</td></tr>
<tr><td>--no-settings</td><td>neither read nor write the remembered settings</td></tr>
<tr><td>--screenshot FILE</td><td>after start-up, write the whole window to a PNG file and exit</td></tr>
<tr><td>--picture FILE [--size WxH] [--transparent]</td><td>write only the 3D view to a PNG file, without
showing a window, and exit (default size 1024x768)</td></tr>
</table>
<p>In a <code>--picture</code> or <code>--screenshot</code> run every message goes to standard error, and
the exit status is 0 once the file is written, 1 otherwise.</p>

<h2>The model files</h2>
<p>The viewer reads its model from its own folder (or the one --data-dir or a FILE names): Torsanel.TND (the
model), NodeTree.txt (the structure list: names, folders, pages, what starts hidden), OtherNames.txt
(the other names the search knows, one structure after another; optional) and Torsanel.html (the start
page). The command-line tool torsanel-model builds them from meshes or from the BodyParts3D data, and
<code>torsanel-model find MODELDIR TEXT</code> prints what the search field finds.</p>

<p><a href="../Torsanel.html">Back to the start page</a></p>
)";
    return HtmlPage::Document("Torsanel Help", body);
}

} // namespace torsanel
