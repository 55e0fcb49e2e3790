"""What the walks share: the steps' bookkeeping, clicks at points of the windows' templates,
message boxes, number pads, open lists, menus, printed PDFs and the stored records as
walk_sale_dump prints them."""

import os
import re
import subprocess
import time

from xdesk import Desktop, Program, WalkFailure

SKIPPED = 77

# Steps that cannot pass yet, each with why in one line. Remove a line once its fault is mended.
KNOWN_FAULTS = {
}

MAIN_TITLE = r"Hovedvindue|Main Control"
REGISTER_TITLE = r"(Salgsvindue|Sales Window).*"
MESSAGE_TITLE = r"Tillora"
PAY_METHOD_TITLE = r"Pay Method|Betalingsmiddel"
# Message boxes and the windows the program leaves untitled show a blank, never the program's name.
PROGRAM_NAME = "tillora"

# Points in the windows' templates (dialog units) and the templates' sizes.
STARTER = (344, 320)
STARTER_OK = (308, 305)
PRODUCTS = (495, 318)  # below its menu bar
PRODUCTS_NEW = (191, 16)
WIZARD = (328, 254)  # "New Product"
WIZARD_DONE = (292, 239)
LOW_QTY = (403, 262)
LOW_QTY_BELOW = (20, 14)
LOW_QTY_LIMIT = (220, 13)
LOW_QTY_BELOW_POINT = (20, 30)
LOW_QTY_SEARCH = (275, 17)
LOW_QTY_PRINT = (325, 17)
LOW_QTY_DONE = (375, 17)
MAIN = (202, 290)
MAIN_SALES = (36, 33)
MAIN_EXIT = (36, 257)
MAIN_MANAGER = (36, 145)
MAIN_TIMECLOCK = (36, 201)
REGISTER = (515, 334)  # below its menu bar
REGISTER_DEPARTMENT = (27, 7)    # the first department tab
REGISTER_CATEGORY = (79, 52)     # the first category button
REGISTER_PRODUCTS = [(132, 52), (132, 95)]  # the first column of product buttons
PAY_METHOD = (333, 195)
PAY_METHOD_CASH = (37, 15)
PAY_METHOD_TERMS = (106, 15)
PAY_METHOD_SPLIT = (37, 37)
PAY_METHOD_GIFT_CARD = (37, 81)  # the tenth pay type button: gift card, after the hidden account types
PAY_ADD = (301, 141)  # the part payments of a split
PAY_ADD_CASH = (35, 16)
PAY_ADD_VISA = (98, 16)
CHANGE = (192, 107)
CHANGE_OK = (160, 90)
# The number pad: dialog units at 1.5 pixels each whatever the screen; its currency row is cut.
CUSTOMER_FIND = (384, 214)
CUSTOMER_FIND_FIRST = (60, 77)
PAD_SCALE = 1.5
PAD_EXACT = (210, 71)
PAD_OK = (295, 86)


class Walk:
    """Runs the steps in order, notes each one's outcome and stops the walk at the first step
    that failed or that a known fault blocks."""

    def __init__(self, desk, out, prefix):
        self.desk = desk
        self.out = out
        self.prefix = prefix
        self.results = []
        self.stopped = None
        self.failed = False

    def shot(self, name):
        return self.desk.screenshot(os.path.join(self.out, f"{self.prefix}-{name}.png"))

    def step(self, name, action, blocking=True, closing=False, fallback=None):
        """A blocking step that a known fault blocks is not run, and the steps after it are not
        reached, except a closing step, which ends the program the user's way. A check that is
        not blocking runs anyway; while its fault is known, a failure is noted, not counted, and
        its fallback, when it has one, brings the program to where the next step starts."""
        if self.stopped and not (closing and not self.failed):
            self.results.append((name, "not reached", self.stopped))
            return
        known = KNOWN_FAULTS.get(name)
        if known and blocking:
            self.results.append((name, "disabled", known))
            self.stopped = f"needs \"{name}\""
            return
        started = time.monotonic()
        try:
            note = action() or ""
        except WalkFailure as failure:
            shot = self.shot(("known-fault-" if known else "failed-") + re.sub(r"\W+", "-", name))
            if known:
                self.results.append((name, "known fault", f"{known} ({failure}; {os.path.basename(shot)})"))
                if fallback:
                    try:
                        fallback()
                    except WalkFailure as stuck:
                        self.results.append((name + ", the way round it", "FAILED", str(stuck)))
                        self.failed = True
                        self.stopped = f"\"{name}\" failed"
                return
            self.results.append((name, "FAILED", f"{failure} (screen: {os.path.basename(shot)})"))
            self.failed = True
            self.stopped = f"\"{name}\" failed"
            return
        took = f"{time.monotonic() - started:.1f} s"
        if known:
            self.results.append((name, "passes now", f"{note}; it is listed as known: {known} ({took})"))
        else:
            self.results.append((name, "ok", f"{note} ({took})" if note else took))

    def report(self):
        for name, outcome, note in self.results:
            print(f"[{self.prefix}] {outcome:>11}: {name}" + (f" -- {note}" if note else ""))


def click(window, point, template):
    window.click_template(point[0], point[1], template[0], template[1])


def click_below_menu(window, point, template, scale):
    """Clicks at a point of a window with a menu bar, in dialog units of its template: the scale
    is the one measured on a window of the same font, and the menu bar is what lies above the
    template's height."""
    width, height = window.size()
    menu = max(0, height - template[1] * scale["y"])
    window.click(point[0] * scale["x"], menu + point[1] * scale["y"])


def answer_message(desk, program, keys=("Return",), timeout=5, shot=None):
    """Answers a message box when one is up, after a screenshot of it when shot names one;
    returns its text's window title when there was one, else None. None comes once the program
    has gone quiet without showing one, or once the timeout has passed."""
    deadline = time.monotonic() + timeout
    quiet = False
    while True:
        box = desk.find(MESSAGE_TITLE)
        if box:
            desk.settle()
            if shot:
                shot()
            box.key(*keys)
            desk.wait_closed(box)
            return True
        program.check_running()
        left = deadline - time.monotonic()
        if quiet or left <= 0:
            return False
        quiet = desk.settle(timeout=left)


def no_message(desk, program, what, shot=None, timeout=2):
    if answer_message(desk, program, timeout=timeout, shot=shot):
        raise WalkFailure(f"{what} was answered with a message")


def menu_command(desk, window, rights, downs=0, ups=0):
    """A command of a window's menu bar by the keys a user takes there after clicking its first
    menu: rights menus across, then downs (or ups, round from the end) items down."""
    window.activate()
    desk.settle()
    window.click(20, 8)
    desk.settle()
    if rights:
        window.key(*(["Right"] * rights))
        desk.settle()
    keys = ["Down"] * downs + ["Up"] * ups
    window.key(*keys, "Return")


def wait_untitled(desk, before, program, timeout=20):
    """A new window without a title (a number pad, an open list); it must show no program name."""
    window = desk.wait_new_window(before, timeout=timeout, program=program, untitled=True)
    if window.title.strip().lower() == PROGRAM_NAME:
        raise WalkFailure(f"an untitled window shows \"{window.title}\" in its title bar")
    return window


def pad_digits(desk, pad, digits):
    """Keys an amount on a number pad's buttons, cash-register style: "2400" is 24.00."""
    for ch in digits:
        d = int(ch)
        column, row = ((d - 1) % 3, 2 - (d - 1) // 3) if d else (0, 3)
        pad.click((7 + column * 54 + 25) * PAD_SCALE, (58 + row * 30 + 13) * PAD_SCALE)
        desk.settle(quiet=0.05)


def pad_click(pad, point):
    pad.click(point[0] * PAD_SCALE, point[1] * PAD_SCALE)


def pick_from_list(desk, window, at, row, rows, program):
    """Opens a combo box's list by a click at a pixel point of the window and clicks a row of it:
    the list is a window of its own, its rows one under the other."""
    before = desk.windows(untitled=True)
    window.click(*at)
    popup = desk.wait_new_window(before, timeout=10, program=program, untitled=True)
    _, _, _, height = popup.geometry()
    pitch = (height - 2) / rows
    popup.click(30, 1 + pitch * (row + 0.5))
    desk.wait_closed(popup, untitled=True)
    desk.settle()


def pdf_written(path):
    """Whether the file is a PDF written to its end."""
    try:
        with open(path, "rb") as handle:
            handle.seek(0, os.SEEK_END)
            size = handle.tell()
            handle.seek(max(0, size - 32))
            return size > 0 and handle.read().rstrip().endswith(b"%%EOF")
    except OSError:
        return False


def pdf_text(desk, path, keep, timeout=30):
    """The text of a PDF once it is written, kept beside it as a text file."""
    deadline = time.monotonic() + timeout
    while not pdf_written(path):
        if time.monotonic() > deadline:
            raise WalkFailure(f"no PDF was written to {os.path.basename(path)}")
        desk.settle()
    text = subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True, text=True).stdout
    with open(keep, "w") as handle:
        handle.write(text)
    return text


def print_to_pdf(desk, program, before, path, timeout=20):
    """The print dialog a print command shows, answered with a PDF file."""
    if os.path.exists(path):
        os.remove(path)
    chooser = desk.wait_new_window(before, timeout=timeout, program=program)
    if not re.fullmatch(r"Print", chooser.title):
        raise WalkFailure(f"printing opened \"{chooser.title}\", not the print dialog")
    chooser.key("ctrl+a")
    chooser.type(path)
    chooser.key("Return")
    desk.wait_closed(chooser)


def content_box(png, top):
    """The bounding box (width, height, x, y) of what is drawn on the window below its menu bar:
    everything that is not the dialog background."""
    out = subprocess.run(
        ["convert", png, "-crop", f"100%x100%+0+{top}", "+repage", "-bordercolor", "srgb(239,239,239)", "-border",
         "1", "-fuzz", "2%", "-format", "%@", "info:"], check=True, capture_output=True, text=True).stdout
    match = re.fullmatch(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", out.strip())
    if not match:
        raise WalkFailure(f"cannot measure {png}: {out!r}")
    return tuple(int(v) for v in match.groups())


def register_click(register, point):
    """A point of the register screen's template: the screen lays its controls out over the
    whole client area below its menu bar."""
    width, height = register.size()
    menu = 30
    register.click(point[0] * width / REGISTER[0], menu + point[1] * (height - menu) / REGISTER[1])


def type_code(day, code, times=1):
    register = day.register
    for _ in range(times):
        register.type(code)
        register.key("Return")
        day.desk.settle()
        day.quiet(f"the code {code}", timeout=1)


def product_button(day, n):
    """The n-th product button of the register's first category of its first department."""
    register = day.register
    register_click(register, REGISTER_DEPARTMENT)
    day.desk.settle()
    register_click(register, REGISTER_CATEGORY)
    day.desk.settle()
    register_click(register, REGISTER_PRODUCTS[n])
    day.desk.settle()


def finish(day, method, receipt=True):
    """F12 and a payment method by mouse; the receipt PDF of the sale before is put away first."""
    if receipt and os.path.exists(day.receipt):
        os.remove(day.receipt)
    day.register.key("F12")
    pay = day.window(PAY_METHOD_TITLE)
    day.state["pay"] = pay
    click(pay, method, PAY_METHOD)
    return pay


def close_change(day):
    change = day.window(r"Change|Retur", timeout=30)
    day.state["change"] = change
    day.shot("change-due")
    click(change, CHANGE_OK, CHANGE)
    day.desk.wait_closed(change)


def close_register(desk, register, by_menu=True):
    """File > Close (the menu's last item) closes the register, and so does Esc."""
    register.activate()
    desk.settle()
    if by_menu:
        register.click(20, 8)
        desk.settle()
        register.key("Up", "Return")
    else:
        register.key("Escape")
    desk.wait_closed(register)


def dump(args, folder, out, name):
    """The records the program left in a program folder, as walk_sale_dump prints them, kept
    in out/name."""
    result = subprocess.run([args.dump, folder], capture_output=True)
    text = result.stdout.decode("cp1252")
    with open(os.path.join(out, name), "w") as handle:
        handle.write(text)
    if result.returncode != 0:
        raise WalkFailure(f"walk_sale_dump ended with {result.returncode}: {result.stderr.decode(errors='replace')}")
    return Records(text)


class Records:
    """The dump read back: sales with their lines and payments, and one list per other kind."""

    FIELDS = {
        "paymentrecord": ("number", int, "type", int, "amount", float, "invoice", int, "applied", int,
                          "customer", int, "note", str),
        "giftcard": ("id", int, "number", str, "invoice", int, "price", float, "balance", float),
        "product": ("number", int, "item", str, "description", str, "department", str, "category", str,
                    "supplier", str, "stock", float, "price", float, "order_point", float, "options2", int,
                    "tax", int, "prompt", str),
        "customer": ("id", int, "name", str, "terms", int, "balance", float, "purchases", int, "purchased", float,
                     "debt_limit", float),
        "zout": ("number", int, "drawer", int, "total", float, "start", str, "end", str, "recorded", str),
        "order": ("number", int, "po", str, "index_status", int, "status", int, "total", float),
        "orderline": ("item", str, "ordered", float, "received", float, "backordered", float),
        "job": ("id", int, "name", str, "pay", float, "overtime", float, "status", int),
        "employee": ("id", int, "name", str, "job", int, "status", int, "clocked_in", int),
        "punch": ("number", int, "open", int, "employee", int, "pay", float, "overtime", float, "in", str, "out", str,
                  "seconds", int),
    }

    def __init__(self, text):
        self.text = text
        self.sales = []
        self.lists = {kind: [] for kind in self.FIELDS}
        for line in text.splitlines():
            if line.startswith("invoice ") and " open " in line:
                words = line.split()
                values = dict(zip(words[2::2], words[3::2]))
                self.sales.append({
                    "number": int(words[1]), "open": values["open"] != "0", "paid": values["paid"] != "0",
                    "total": float(values["total"]), "balance": float(values["balance"]),
                    "tendered": float(values["tendered"]), "change": float(values["change"]),
                    "customer": int(values["customer"]), "paytype": int(values["paytype"]),
                    "items": [], "payments": []})
            elif line.startswith("item ") and self.sales:
                code, description, qty, price, amount, kind, discount, reason, returned = line[5:].split("|")
                self.sales[-1]["items"].append({
                    "code": code, "description": description, "qty": float(qty), "price": float(price),
                    "amount": float(amount), "kind": int(kind), "discount": float(discount), "reason": int(reason),
                    "returned": int(returned)})
            elif line.startswith("payment ") and self.sales:
                kind, tendered, change, stored_type, amount, note = line[8:].split("|")
                self.sales[-1]["payments"].append({
                    "type": int(kind), "tendered": float(tendered), "change": float(change),
                    "stored_type": int(stored_type), "amount": float(amount), "note": note})
            elif line.startswith("orderline ") and self.lists["order"]:
                record = self._record("orderline", line)
                self.lists["order"][-1].setdefault("lines", []).append(record)
            else:
                kind = line.split(" ", 1)[0]
                if kind in self.FIELDS and kind != "orderline":
                    self.lists[kind].append(self._record(kind, line))

    def _record(self, kind, line):
        fields = self.FIELDS[kind]
        values = line.split(" ", 1)[1].split("|")
        if len(values) != len(fields) // 2:
            raise WalkFailure(f"walk_sale_dump printed {line!r}")
        return {name: convert(value) for name, convert, value in zip(fields[::2], fields[1::2], values)}

    def __getattr__(self, kind):
        if kind in self.FIELDS:
            return self.lists[kind]
        raise AttributeError(kind)

    def finished(self):
        return [s for s in self.sales if s["items"] and not s["open"]]

    def product_named(self, item):
        for p in self.lists["product"]:
            if p["item"] == item:
                return p
        raise WalkFailure(f"no product {item} stored")

    def customer_named(self, name):
        for c in self.lists["customer"]:
            if c["name"].upper() == name.upper():
                return c
        raise WalkFailure(f"no customer {name} stored")


class Day:
    """What the steps of one shop share: the desktop, the program, the walk, the measured scale
    of the dialogs and what earlier steps found."""

    def __init__(self, args, out, desk, walk):
        self.args = args
        self.out = out
        self.desk = desk
        self.walk = walk
        self.program = None
        self.state = {}
        self.scale = {}
        self.receipt = os.path.join(out, f"{walk.prefix}-receipt.pdf")

    def shot(self, name):
        return self.walk.shot(name)

    def answer(self, keys=("Return",), timeout=5, shot=None):
        return answer_message(self.desk, self.program, keys=keys, timeout=timeout,
                              shot=(lambda: self.shot(shot)) if shot else None)

    def quiet(self, what, shot=None, timeout=2):
        no_message(self.desk, self.program, what, shot=(lambda: self.shot(shot)) if shot else None, timeout=timeout)

    def window(self, title, timeout=20):
        return self.desk.wait_window(title, timeout=timeout, program=self.program)

    def new_window(self, before, timeout=20):
        return self.desk.wait_new_window(before, timeout=timeout, program=self.program)

    def records(self, name="records.txt"):
        return dump(self.args, self.program.folder, self.out, f"{self.walk.prefix}-{name}")

    def pdf(self, path, name):
        return pdf_text(self.desk, path, os.path.join(self.out, f"{self.walk.prefix}-{name}.txt"))

    def pdf_path(self, name):
        return os.path.join(self.out, f"{self.walk.prefix}-{name}.pdf")

    def print_pdf(self, before, path, name):
        """The print dialog a print command shows, answered with a PDF file; its text."""
        print_to_pdf(self.desk, self.program, before, path)
        self.quiet("printing to the PDF", timeout=2)
        return self.pdf(path, name)

    @property
    def register(self):
        return self.state["register"]

    def open_register(self):
        register = self.window(REGISTER_TITLE)
        self.state["register"] = register
        register.activate()
        self.desk.settle()
        return register

    def data(self, *names):
        return os.path.join(self.program.folder, "tlr", *names)


def measure_scale(day, window, template):
    """Pixels per dialog unit across and down, from a window without a menu bar in the
    templates' font."""
    width, height = window.size()
    day.scale["x"], day.scale["y"] = width / template[0], height / template[1]


def units_below_menu(window, point, template, scale):
    width, height = window.size()
    menu = max(0, height - template[1] * scale["y"])
    return point[0] * scale["x"], menu + point[1] * scale["y"]


def check_register_fills(desk, register, out, name):
    """The register maximised on the screen, its controls laid out over its whole client area."""
    png = desk.screenshot(os.path.join(out, name), register.id)
    width, height = register.size()
    if width < desk.width * 0.95 or height < desk.height * 0.85:
        raise WalkFailure(f"the register is {width} x {height} on a {desk.width} x {desk.height} screen ({name})")
    menu = 30
    box_width, box_height, x, y = content_box(png, menu)
    right, bottom = x + box_width - 1, menu + y + box_height - 1
    if right < width * 0.9 or bottom < height * 0.9:
        raise WalkFailure(f"the register's controls end at {right} x {bottom} in a client area of {width} x "
                          f"{height} ({name})")
    return f"{width} x {height}, controls to {right} x {bottom} ({name})"


def minimise(day, window):
    """A window that takes no input put out of the way, as the window manager's button does."""
    if window and window.is_open():
        day.desk.xdotool("windowminimize", window.id)
        day.desk.wait_closed(window)


def low_inventory_step(day, criteria, description, after=lambda: None):
    """Products > Check Stock from the register's menu opens Low Inventory Check beside the
    register; criteria(window) ticks what it searches for; Search, and Print to a PDF that must
    list the product described; Done closes it, and after() shows the register still works."""
    desk = day.desk

    def action():
        register = day.open_register()
        before = desk.windows()
        menu_command(desk, register, 1, downs=1)
        low = day.state["low"] = day.new_window(before)
        # The keys typed right after opening go to the register; a click takes the window.
        criteria(low)
        click(low, LOW_QTY_SEARCH, LOW_QTY)
        desk.settle()
        day.shot("low-inventory")
        before = desk.windows()
        click(low, LOW_QTY_PRINT, LOW_QTY)
        text = day.print_pdf(before, day.pdf_path("low-inventory"), "low-inventory")
        if description not in text:
            raise WalkFailure(f"the low inventory list does not show {description}")
        click(low, LOW_QTY_DONE, LOW_QTY)
        desk.wait_closed(low)
        after()
        return f"\"{low.title}\" listed {description}, printed and closed by Done"

    def out_of_the_way():
        minimise(day, day.state.get("low"))
        after()
    day.walk.step("Low Inventory Check beside the register lists a low product and closes by Done", action,
                  blocking=False, fallback=out_of_the_way)


def walk_on_desk(args, out, size, steps):
    """A desktop of the size with the program in a fresh shop of its own; steps(day) walks it.
    Whatever happens, the program and the desktop end with the walk."""
    name = f"{size[0]}x{size[1]}"
    desk = Desktop(size[0], size[1], os.path.join(out, f"desk-{size[0]}"))
    walk = Walk(desk, out, name)
    day = Day(args, out, desk, walk)
    try:
        desk.start()
        day.program = Program(args.program, os.path.join(out, f"shop-{size[0]}"), desk)
        day.program.start()
        steps(day)
    except WalkFailure as failure:
        walk.results.append(("the walk", "FAILED", str(failure)))
        walk.failed = True
    finally:
        if day.program:
            day.program.stop()
        desk.stop()
    return walk
