/*
 * Writes the two HTML pages a model folder carries: the start page and the help page. The start
 * page is the model's own introduction followed by a fixed quick guide. The help page is mostly
 * fixed text, but its table of keys is generated from the same menu tables the viewer builds its
 * menus from, plus the structure list's own movement keys. That keeps the listed shortcuts in step
 * with the menus. Both pages go through HtmlPage::Document, and every text taken from the tables
 * is escaped before it goes into the HTML.
 */
#include "ViewerPages.h"

#include "HtmlPage.h"

#include "commands/MainMenu.h"
#include "commands/StructureCommand.h"

#include <algorithm>
#include <iterator>

namespace torsanel {

namespace {

// Fixed HTML added after the model's introduction on the start page; it names its keys directly,
// so it has to be edited by hand when a menu shortcut changes, unlike the generated Keys table of
// the help page.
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
<li>Type in the <b>search field</b> above the list to list only the structures whose names contain
the text.</li>
<li><b>Right-click</b> a structure, in the 3D view, the cross-section view or the list, for
"Hide", "Hide Others", "Show All", "Reset Visibility" and "Frame Selection"; the keys H, Shift+H and
Alt+H do the first three for the selection. Ctrl+Z takes any change back.</li>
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
    // Keys are split at "; ": "Ctrl+Shift+Z; Ctrl+Y" yields "Ctrl+Shift+Z", then "Ctrl+Y", joined
    // as "Ctrl+Shift+Z or Ctrl+Y"; an empty string yields empty text.
    for (std::size_t start = 0; start < keys.size();) {
        // After the last key find returns npos, and min turns it into the end of the text.
        const std::size_t end = std::min(keys.find("; ", start), keys.size());
        if (!text.empty())
            text += " or ";
        text += HtmlPage::Escape(keys.substr(start, end - start));
        // Past the last key, start lands beyond the text and the loop ends.
        start = end + 2;
    }
    return text;
}

// Whether the structure list keeps keys for moving its caret.
bool ListKeeps(std::string_view keys) {
    // The whole shortcut string has to equal an entry; a string that holds two keys matches only
    // if listed as a whole.
    return std::any_of(std::begin(kListMoveKeys), std::end(kListMoveKeys),
                       [keys](const char* key) { return keys == key; });
}

// The keys of every menu command, in menu order, from the tables the viewer builds its menus from,
// then the keys the structure list keeps for itself.
std::string MenuKeyRows() {
    std::string rows;
    // Adds one table row: the keys, with a note when the list keeps them, then the menu path
    // written as "Menu > Item".
    const auto row = [&rows](std::string_view keys, std::string_view menu, std::string_view text) {
        // Commands without a shortcut get no row.
        if (keys.empty())
            return;
        // A key the list keeps acts from the views only.
        const std::string where = ListKeeps(keys) ? " (3D and cross-section views)" : "";
        rows += "<tr><td>" + KeyText(keys) + where + "</td><td>" + HtmlPage::Escape(menu) + " &gt; " +
                HtmlPage::Escape(text) + "</td></tr>\n";
    };
    // Rows follow the main menu table's order, so the help lists keys in the order the menus show
    // them.
    for (const MainMenuRow& item : MainMenuTable()) {
        // This row stands for the structure commands: it expands to those whose main menu is this
        // row's menu, in the order MenuCommands returns them.
        if (item.id == kStructureCommandsHere) {
            for (const StructureCommandInfo* command : MenuCommands(MainMenu)) {
                // The string_view makes this compare the menu names' text.
                if (std::string_view(command->mainMenu) == item.menu)
                    row(command->shortcut, command->mainMenu, command->text);
            }
        } else if (item.text) {
            row(item.shortcut, item.menu, item.text);
        }
    }
    // The last row joins all the list's movement keys with commas, each escaped.
    std::string listKeys;
    for (const char* key : kListMoveKeys)
        listKeys += (listKeys.empty() ? "" : ", ") + HtmlPage::Escape(key);
    rows += "<tr><td>" + listKeys + "</td><td>move to the first or last line (structure list)</td></tr>\n";
    return rows;
}

} // namespace

// introHtml goes in as HTML, unescaped, so the caller has to supply valid markup.
std::string ViewerPages::StartPage(std::string_view title, std::string_view introHtml) {
    std::string body(introHtml);
    body += kQuickGuide;
    // This relative link has to match kHelpPagePath; changing one without the other breaks the
    // link from the start page.
    body += "<p>More in the <a href=\"Help/index.html\">help</a>.</p>\n";
    return HtmlPage::Document(title, body);
}

std::string ViewerPages::Help() {
    // Fixed description of the window, views, list, undo, sets, files and keys; the Keys table is
    // opened at the end of this literal and filled below.
    std::string body =
        R"(<p>Torsanel shows a model of the human body in layers: skin, skeleton, organs and
muscles, or whatever the loaded model holds. The window has four parts: the 3D view, the
cross-section view beside it (closed at start), the information pane below them, and the structure
list with its search field on the right. The line above the 3D view names the structure under the
pointer.</p>

<h2>The 3D view</h2>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>To</th><th>do this</th></tr>
<tr><td>turn the model</td><td>drag with the left mouse button</td></tr>
<tr><td>pan</td><td>drag with the middle button, or Shift + left button</td></tr>
<tr><td>zoom</td><td>turn the mouse wheel, or drag up and down with Ctrl + left button</td></tr>
<tr><td>look from the front, back, left, right, top or bottom</td><td>View menu (keys below)</td></tr>
<tr><td>see the whole model again</td><td>the reset button in the lower left corner, or Home</td></tr>
<tr><td>select a structure</td><td>click it (press and release without moving)</td></tr>
<tr><td>add a structure to the selection, or take it out</td><td>Ctrl+click it</td></tr>
<tr><td>bring the selection into view</td><td>F, or View &gt; Frame Selection</td></tr>
<tr><td>hide or show structures</td><td>right-click: "Hide", "Hide Others", "Show All", "Reset Visibility"</td></tr>
</table>
<p>A selected structure is drawn with a red tint, its information page appears in the pane below, it is
selected in the structure list, and the camera turns about its centre from then on. Clicking the
background clears the selection. Translucent structures such as the skin cannot be picked: a click
goes through them to the structure behind.</p>

<h2>The structure list</h2>
<ul>
<li>Each structure has a check box: clear it to hide the structure, set it to show it again. Space does
the same for the selected line.</li>
<li>The two buttons at the right of the search field switch between the <b>list</b> (every structure,
alphabetically) and the <b>tree</b> (structures in folders, such as Skeleton or Organs). A folder's
check box shows or hides everything inside it; a half-filled box means some of it is hidden.</li>
<li>Typing in the <b>search field</b> lists the structures whose names contain the text, whatever the
case; an empty field lists them all.</li>
<li>Selecting a line selects the structure, as a click in the 3D view does; Ctrl+click adds a line
to the selection or takes it out, Shift+click selects every line from the last one clicked.</li>
<li>Right-click a line for the same commands as in the 3D view.</li>
</ul>

<h2>The cross-section view</h2>
<p>Choose Transverse, Coronal or Sagittal in the Cross Section menu, or click the button in the upper
left corner of the 3D view, to open the cross-section view. It shows every visible structure cut by
one plane: transverse (across the body), coronal (front to back) or sagittal (left to right). The three
buttons in its upper left corner switch the plane.</p>
<ul>
<li>Drag with the left button to move the plane through the body.</li>
<li>Drag with the middle button, or Shift + left button, to pan; turn the wheel, or drag with Ctrl +
left button, to zoom. The button in the lower left corner resets the view.</li>
<li>The plane shows in the 3D view as a translucent marker.</li>
<li>Click a cut outline to select its structure (Ctrl+click to add it); right-click for the same
commands as in the 3D view.</li>
</ul>

<h2>Undo</h2>
<p>Every change of what is shown, however it was made (a menu, a key, a check box, a loaded set or
view), is one step that Edit &gt; Undo (Ctrl+Z) takes back and Edit &gt; Redo (Ctrl+Shift+Z or Ctrl+Y)
makes again. Edit &gt; Reset Visibility shows what the model shows at start.</p>

<h2>Visible sets and views</h2>
<p>"Save Visible Set..." in the File menu writes the names of the visible structures to a file ending in
.tnvs; "Load Visible Set..." shows exactly the structures of such a file and hides the rest. Use them
to keep views you need again, such as "bones of the arm". "Save View..." writes the whole view: the
structures shown and selected, the camera and the cross section; "Open View..." brings it back.</p>

<h2>Keys</h2>
<p>Keys without Ctrl act while the 3D view, the cross-section view or the structure list has the
keyboard focus (the 3D view has it at start; a click gives it to a view), never while you type in the
search field.</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>Key</th><th>does</th></tr>
)";
    // The generated menu rows go right after the Keys table's header row.
    body += MenuKeyRows();
    // Rows for keys that no menu holds, followed by the end of the table and the rest of the page;
    // the back link assumes the start page sits one folder above Help.
    body += R"(<tr><td>Left, Right, Up, Down</td><td>turn the model by 15 degrees (3D view)</td></tr>
<tr><td>+ and -</td><td>zoom in and out (3D view)</td></tr>
<tr><td>Page Up, Page Down (Shift: ten times)</td><td>move the cutting plane by a millimetre (3D and
cross-section views); the up and down arrows too in the cross-section view</td></tr>
<tr><td>Space</td><td>show or hide the selected lines (structure list)</td></tr>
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

<h2>The model files</h2>
<p>The viewer reads three files from its own folder: Torsanel.TND (the model), NodeTree.txt (the
structure list: names, folders, pages, what starts hidden) and Torsanel.html (the start page). The
command-line tool torsanel-model builds them from meshes or from the BodyParts3D data.</p>

<p><a href="../Torsanel.html">Back to the start page</a></p>
)";
    return HtmlPage::Document("Torsanel Help", body);
}

} // namespace torsanel
