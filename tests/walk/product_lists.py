"""A product's lookup lists in its editors: the department, category and supplier made from the
lists' "* NEW *" entries, picked by mouse (or by the keys, where a pick by mouse does not stick),
and read back from the stored product."""

from shop import WalkFailure, click, click_below_menu, pick_from_list

# The lists' editors: points in their templates (dialog units) and the templates' sizes.
LOOKUP_EDITOR = (265, 225)  # the department and category lists' editor
LOOKUP_NAME = (170, 127)
LOOKUP_SAVE = (134, 213)
LOOKUP_OK = (239, 213)
SUPPLIER = (437, 272)  # below its menu bar
SUPPLIER_COMPANY = (352, 11)
SUPPLIER_SAVE = (227, 258)
SUPPLIER_DONE = (411, 258)
SIMPLE_EDIT = (432, 198)  # the simple editor
SIMPLE_LISTS = [(120, 109), (120, 125), (120, 141)]  # department, category, supplier
SIMPLE_SAVE = (328, 183)
# The names made: each list then holds "* NEW *" and the one name.
# xdotool types plain letters reliably; the program's own texts carry the code page's.
DEPARTMENT = "Bakery"
CATEGORY = "Bread"
SUPPLIER_NAME = "Walk Mill"


def new_from_list(day, window, at):
    """"* NEW *", the first entry of a lookup list, chosen by the keys, as the list fills again
    when it gains the focus: opens the list's editor."""
    before = day.desk.windows()
    window.click(*at)
    day.desk.settle()
    window.key("Escape")
    day.desk.settle()
    window.key("Down")
    return day.new_window(before)


def make_lookup_names(day, window, points):
    """The department, category and supplier made from a product editor's lists: points are
    the three boxes' pixel points."""
    desk = day.desk
    for at, name in zip(points[:2], (DEPARTMENT, CATEGORY)):
        editor = new_from_list(day, window, at)
        click(editor, LOOKUP_NAME, LOOKUP_EDITOR)
        editor.type(name)
        click(editor, LOOKUP_SAVE, LOOKUP_EDITOR)
        desk.settle()
        day.shot(f"lookup-{editor.title.lower()}")
        click(editor, LOOKUP_OK, LOOKUP_EDITOR)
        desk.wait_closed(editor)
        day.quiet(f"the new entry of \"{editor.title}\"")
    editor = new_from_list(day, window, points[2])
    click_below_menu(editor, SUPPLIER_COMPANY, SUPPLIER, day.scale)
    editor.type(SUPPLIER_NAME)
    click_below_menu(editor, SUPPLIER_SAVE, SUPPLIER, day.scale)
    desk.settle()
    day.shot("supplier-information")
    click_below_menu(editor, SUPPLIER_DONE, SUPPLIER, day.scale)
    desk.wait_closed(editor)
    day.quiet("the new supplier")


def pick_list(day, window, at, name, by_mouse):
    """One of the lists chosen in a product editor, its box at a pixel point: it holds "* NEW *"
    and the one name made, so the name is the second row, and its first letter picks it by the
    keys."""
    if by_mouse:
        pick_from_list(day.desk, window, at, 1, 2, day.program)
        return
    window.click(*at)
    day.desk.settle()
    window.key("Escape")
    day.desk.settle()
    window.key(name[0])
    day.desk.settle()


def pick_lists(day, window, points, by_mouse, shot):
    """Department, category and supplier, their boxes at pixel points."""
    for at, name in zip(points, (DEPARTMENT, CATEGORY, SUPPLIER_NAME)):
        pick_list(day, window, at, name, by_mouse)
    day.shot(shot)


def check_lists_kept(day, item):
    product = day.records().product_named(item)
    got = (product["department"], product["category"], product["supplier"])
    if got != (DEPARTMENT, CATEGORY, SUPPLIER_NAME):
        raise WalkFailure(f"{item} is stored with department, category and supplier {got}")
    return product


def answer_save(day, shot, item):
    """The messages a product editor's Save shows, each answered by Esc: "Saved." closes, and
    the question that comes first when the department or category is missing is answered No,
    which saves nothing. Whether the product is stored then."""
    n = 0
    while day.answer(keys=("Escape",), timeout=5, shot=f"{shot}-{n}"):
        n += 1
    return any(p["item"] == item for p in day.records().product)


def simple_list_points(day):
    return [(p[0] * day.scale["x"], p[1] * day.scale["y"]) for p in SIMPLE_LISTS]


def simple_editor_picks(day, editor, fields, values):
    """The step in which the simple editor (editor() gives its window) gets a product's fields
    typed at their points and its three lists picked by mouse, then saves it; while a pick by
    mouse is a known fault, the keys pick the lists and save it instead."""
    item = values[0]

    def fill_and_save(by_mouse):
        window = editor()
        for point, text in zip(fields, values):
            click(window, point, SIMPLE_EDIT)
            window.key("ctrl+a")
            window.type(text)
        pick_lists(day, window, simple_list_points(day), by_mouse,
                   "simple-editor-picked" if by_mouse else "simple-editor-keys")
        click(window, SIMPLE_SAVE, SIMPLE_EDIT)
        return answer_save(day, "simple-editor-save", item)

    def picked_by_mouse():
        if not fill_and_save(True):
            raise WalkFailure("the picks left the lists blank: saving asked for a department and a category")
        product = check_lists_kept(day, item)
        return f"{item} stored with {product['department']}, {product['category']}, {product['supplier']}"

    def by_keys():
        if not fill_and_save(False):
            raise WalkFailure("the simple editor did not save its product")
        check_lists_kept(day, item)
    day.walk.step("the simple editor's department, category and supplier picked by mouse", picked_by_mouse,
                  blocking=False, fallback=by_keys)
