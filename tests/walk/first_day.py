#!/usr/bin/env python3
"""A shop's first day at the register, through the real program as a cashier meets it.

The tillora executable starts in a fresh program folder with default settings under Xvfb with the
openbox window manager, and is driven by keys and clicks only: windows are found by their
titles, and points inside them are taken from their geometry. The walk makes the first sale
(receipt printer set to a PDF file, Quick Add by F9, the code typed, a quantity changed, a line
deleted, F12, cash above the total, the change due), clocks an employee in at the time clock and
reads her punch back, opens Manager Control and the gift card list from its menu, makes a gift
card product in the Products window, sells a card, rings up a favourite set by Shift-click and
pays part of that second sale with the card, adds a
customer in Customer Control, closes the day with a Z-out and reads its record back, looks at
today's sales totals from Manager Control's Report Center, reads the
stored sales, their payments, the card and the receipt back, and shows the register filling
screens of 1280 x 1024 and 1024 x 768. It measures the CPU the program uses while a modal window
waits for the user.

A step that cannot pass until a known fault is mended is listed in KNOWN_FAULTS with why; the
walk still runs it where that tells something (a check reports its figure), and stops before a
step the rest of the walk cannot do without. Screenshots and logs go to --out.
Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb).
"""

import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time
import traceback

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdesk import Desktop, Program, WalkFailure, stop_every_desktop  # noqa: E402

SKIPPED = 77

# Steps that cannot pass yet, each with why in one line. Remove a line once its fault is mended.
KNOWN_FAULTS = {
}

# Points in the windows' templates (dialog units) and the templates' sizes.
STARTER = (344, 320)
STARTER_PRINTER = (42, 65)
STARTER_PRODUCT_CONTROL = (42, 101)
STARTER_EMPLOYEES = (42, 137)
STARTER_GENERAL = (42, 155)
STARTER_PAY_TYPES = (42, 173)
STARTER_OK = (308, 305)
MAIN = (202, 290)
MAIN_SALES = (36, 33)
MAIN_EXIT = (36, 257)
MAIN_MANAGER = (36, 145)
MAIN_TIMECLOCK = (36, 201)
EMPLOYEE_JOBS = (420, 232)
EMPLOYEE_JOBS_FIRST_TEMPLATE = (40, 33)
EMPLOYEE_JOBS_SAVE = (257, 217)
EMPLOYEE_JOBS_DONE = (387, 217)
GENERAL = (466, 334)
MESSAGES = (400, 330)
MESSAGES_OK = (312, 316)
RECEIPT_HEADER = "Walk Shop welcomes you"
GENERAL_OK = (368, 319)
GENERAL_CANCEL = (430, 319)
QUICK_ADD = (428, 312)
QUICK_ADD_ITEM = (109, 13)
QUICK_ADD_DESCRIPTION = (154, 43)
QUICK_ADD_PRICE = (89, 72)
PAY_METHOD = (333, 195)
PAY_METHOD_FIRST = (37, 15)  # the first pay type button: cash
PAY_METHOD_GIFT_CARD = (37, 81)  # the tenth pay type button: gift card, after the hidden account types
CHANGE = (192, 107)
CHANGE_OK = (160, 90)
PRODUCTS = (495, 318)  # below its menu bar
PRODUCTS_NEW = (191, 16)
WIZARD = (328, 254)  # "New Product"
WIZARD_FULL_EDIT = (35, 15)
WIZARD_DONE = (292, 239)
PRODUCT_EDIT = (626, 303)  # below its menu bar, cut to the part that is always shown
PRODUCT_EDIT_ITEM = (103, 13)
PRODUCT_EDIT_DESCRIPTION = (143, 43)
PRODUCT_EDIT_SELL_AS = (83, 160)
PRODUCT_EDIT_PRICE = (77, 243)
PRODUCT_EDIT_SAVE = (586, 286)
PRODUCT_EDIT_EXIT = (520, 286)

REGISTER = (515, 334)  # below its menu bar
REGISTER_FIND = (25, 88)  # the function button below Next: Find by default
REGISTER_FAVORITES = (25, 133)  # the one below it: Favorites by default
FAVORITES = (538, 83)
FAVORITES_FIRST = (31, 41)
FAVORITES_TITLE = r"Favorites .*"
FAVORITE_PRODUCTS_AT = 1658  # Retail.pos: two sets of eight product numbers
FIND_ITEM = (400, 290)
FIND_ITEM_ADVANCED = (37, 254)

MAIN_TITLE = r"Hovedvindue|Main Control"
REGISTER_TITLE = r"(Salgsvindue|Sales Window).*"
MESSAGE_TITLE = r"Tillora"
PAY_METHOD_TITLE = r"Pay Method|Betalingsmiddel"

# The products the walk adds on the spot: item number, description, price.
BREAD = ("WALK-1", "Walk bread", "12.50")
MILK = ("WALK-2", "Walk milk", "4.00")
CAKE = ("WALK-3", "Walk cake", "7.00")
CASH_GIVEN = "100"
# The gift card product, made in the Products window with "Gift Card" as its sell mode; the card
# it sells; the second sale, which the card pays in part and cash pays the rest of.
GIFT = ("WALK-GC", "Walk gift card", "20.00")
GIFT_SELL_AS_DOWNS = 9  # "Gift Card" is the tenth sell mode
CARD_NUMBER = "WALKCARD0001"
GIFT_CASH_GIVEN = "20"
SECOND_SALE_BREADS = 2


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

    def step(self, name, action, blocking=True, closing=False):
        """A blocking step that a known fault blocks is not run, and the steps after it are not
        reached, except a closing step, which ends the program the user's way. A check that is
        not blocking runs anyway; while its fault is known, a failure is noted, not counted."""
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


def answer_message(desk, program, keys=("Return",), timeout=5, shot=None):
    """Answers a message box when one is up, after a screenshot of it when shot names one;
    returns whether there was one. None comes once the program has gone quiet without showing
    one, or once the timeout has passed."""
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


def check_register_fills(desk, register, out, name):
    """The register maximised on the screen, its controls laid out over its whole client area."""
    png = os.path.join(out, name)
    subprocess.run(["import", "-window", register.id, png], env=desk.env, check=True, capture_output=True,
                   timeout=60)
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


def click_below_menu(window, point, template, scale):
    """Clicks at a point of a window with a menu bar, in dialog units of its template: the scale
    is the one measured on a window of the same font, and the menu bar is what lies above the
    template's height."""
    width, height = window.size()
    menu = max(0, height - template[1] * scale["y"])
    window.click(point[0] * scale["x"], menu + point[1] * scale["y"])


# Customers > Customer Control from the register's menu (the fourth menu's first item); New
# there, a name typed in the editor's first box, saved by Enter.
CUSTOMERS = (340, 254)  # below its menu bar
CUSTOMERS_NEW = (22, 16)
CUSTOMER_EDIT_NAME = (138, 13)
WALK_CUSTOMER = "Walk Kunde"


def customer_control(desk, program, state, shot):
    register = desk.wait_window(REGISTER_TITLE, program=program)
    state["register"] = register
    register.activate()
    desk.settle()
    before = desk.windows()
    register.click(20, 8)
    desk.settle()
    register.key("Right", "Right", "Right", "Return")
    customers = desk.wait_new_window(before, timeout=20, program=program)
    if not re.search(r"Customers|Kunder", customers.title):
        raise WalkFailure(f"Customer Control opened \"{customers.title}\"")
    shot("customers")
    scale = state["scale"]
    click_below_menu(customers, CUSTOMERS_NEW, CUSTOMERS, scale)
    editor = desk.wait_new_window({**before, customers.id: customers.title}, timeout=20, program=program)
    editor.click(CUSTOMER_EDIT_NAME[0] * scale["x"], CUSTOMER_EDIT_NAME[1] * scale["y"])
    editor.key("ctrl+a")
    editor.type(WALK_CUSTOMER)
    shot("customer-new")
    editor.key("Return")
    desk.wait_closed(editor)
    if answer_message(desk, program, timeout=2, shot=lambda: shot("customer-new-message")):
        raise WalkFailure("saving the new customer was answered with a message")
    desk.settle()
    shot("customer-listed")
    with open(os.path.join(program.folder, "tlr", "CustIdx.tlr"), "rb") as handle:
        index = handle.read()
    count = int.from_bytes(index[4:6], "little")
    names = [index[1836 + 148 * n + 6:1836 + 148 * n + 56].split(b"\0")[0].decode("cp1252") for n in range(count)]
    if WALK_CUSTOMER.upper() not in names:
        raise WalkFailure(f"the stored customers are {names}")
    customers.key("Escape")
    desk.wait_closed(customers)
    if answer_message(desk, program, timeout=2):
        raise WalkFailure("closing Customer Control was answered with a message")
    return f"{WALK_CUSTOMER} stored as customer {count} of {count}, in \"{customers.title}\""


# Accounts > New Purchase Order and Receive Order from Manager Control's menu (its sixth menu;
# the last item and the third from last). In the editor the first product row is clicked, its
# quantity typed, a PO# given and saved; in the receive window it is saved and received whole.
PO_EDIT = (562, 362)  # below its menu bar
PO_EDIT_FIRST_PRODUCT = (40, 40)
PO_EDIT_FIRST_ORDER = (97, 183)
PO_EDIT_NUMBER = (318, 154)
PO_EDIT_SAVE = (424, 349)
PO_FIND = (310, 190)
PO_FIND_FIRST = (40, 23)
PO_FIND_OK = (224, 176)
PO_RECEIVE = (508, 222)  # below its menu bar
PO_RECEIVE_SAVE = (424, 209)
PO_ORDERED = 5
WALK_PO = "WALK-PO"


def product_stock(data, item):
    """The stock of the product with that item number, from Prod.tlr (1,072-byte records)."""
    with open(os.path.join(data, "Prod.tlr"), "rb") as handle:
        records = handle.read()
    for at in range(0, len(records) - 1071, 1072):
        if records[at + 332:at + 350].split(b"\0")[0] == item.encode():
            return struct.unpack_from("<f", records, at + 192)[0]
    raise WalkFailure(f"no product {item} in Prod.tlr")


def accounts_command(desk, program, manager, ups):
    manager.activate()
    desk.settle()
    manager.click(20, 8)  # File, on the menu bar
    desk.settle()
    manager.key(*(["Right"] * 5))  # to Accounts
    desk.settle()
    manager.key(*(["Up"] * ups), "Return")


def purchase_order_received(desk, program, state, shot):
    """The register is closed for the back office: a purchase order for five of the first
    product is written and received in full, which puts five into its stock; the register is
    opened again."""
    close_register(desk, state["register"])
    main = desk.wait_window(MAIN_TITLE, program=program)
    click(main, MAIN_MANAGER, MAIN)
    manager = desk.wait_window(r"Manager Control", timeout=20, program=program)
    scale = state["scale"]
    data = os.path.join(program.folder, "tlr")

    accounts_command(desk, program, manager, 3)
    # The wait lets the product list fill, as it does once the window shows.
    editor = desk.wait_window(r"K.bsordre|Purchase Order", timeout=20, program=program)
    click_below_menu(editor, PO_EDIT_FIRST_PRODUCT, PO_EDIT, scale)
    desk.settle()
    click_below_menu(editor, PO_EDIT_FIRST_ORDER, PO_EDIT, scale)
    editor.key("ctrl+a")
    editor.type(str(PO_ORDERED))
    click_below_menu(editor, PO_EDIT_NUMBER, PO_EDIT, scale)
    editor.type(WALK_PO)
    desk.settle()
    shot("purchase-order")
    click_below_menu(editor, PO_EDIT_SAVE, PO_EDIT, scale)
    desk.wait_closed(editor)
    if answer_message(desk, program, timeout=2, shot=lambda: shot("purchase-order-message")):
        raise WalkFailure("saving the purchase order was answered with a message")
    with open(os.path.join(data, "PO", "PO-0001.tlr"), "rb") as handle:
        order = handle.read()
    if len(order) != 132 + 108 or order[28:28 + len(WALK_PO)] != WALK_PO.encode():
        raise WalkFailure(f"PO-0001.tlr holds {len(order)} bytes, beginning {order[:58]!r}")
    item = order[134:164].split(b"\0")[0].decode("cp1252")
    ordered = struct.unpack_from("<f", order, 132 + 84)[0]
    if ordered != PO_ORDERED:
        raise WalkFailure(f"the order's line holds {ordered} of {item}, not {PO_ORDERED}")
    before = product_stock(data, item)

    accounts_command(desk, program, manager, 1)
    find = desk.wait_window(r"Find Purchase Order", timeout=20, program=program)
    click(find, PO_FIND_FIRST, PO_FIND)
    desk.settle()
    click(find, PO_FIND_OK, PO_FIND)
    receive = desk.wait_window(r"Modtagerordre|Receive Order", timeout=20, program=program)
    shot("purchase-order-receive")
    click_below_menu(receive, PO_RECEIVE_SAVE, PO_RECEIVE, scale)
    if not answer_message(desk, program, timeout=5, shot=lambda: shot("purchase-order-question")):
        raise WalkFailure("Save in the receive window asked nothing")
    desk.wait_closed(receive)
    if answer_message(desk, program, timeout=2, shot=lambda: shot("purchase-order-receive-message")):
        raise WalkFailure("receiving the purchase order was answered with a message")
    after = product_stock(data, item)
    with open(os.path.join(data, "PO", "POIDX.tlr"), "rb") as handle:
        status = handle.read()[8]
    if after - before != PO_ORDERED or status != 1:
        raise WalkFailure(f"{item}'s stock went from {before} to {after}, the order's status is {status}")

    manager.activate()
    desk.settle()
    manager.key("Escape")
    desk.wait_closed(manager)
    answer_message(desk, program, timeout=2)
    click(main, MAIN_SALES, MAIN)
    state["register"] = desk.wait_window(REGISTER_TITLE, program=program)
    return f"{WALK_PO}: {PO_ORDERED} of {item} received, stock {before:g} to {after:g}"


def manager_control(desk, program, state, shot):
    """The Manager button opens the dashboard; its menu's Tools > Gift Cards (the menu's
    second-to-last entry) opens the gift card list, which the main window runs. Opening the
    dashboard on register 1 keeps today's figures in TTrack.txt."""
    click(state["main"], MAIN_MANAGER, MAIN)
    # The wait lets the first refresh come, 100 ms after the window shows.
    manager = desk.wait_window(r"Manager Control", timeout=20, program=program)
    shot("manager-control")
    with open(os.path.join(program.folder, "tlr", "TTrack.txt"), "rb") as handle:
        track = handle.read()
    if not re.fullmatch(rb"<d> \d\d/\d\d/\d\d\r\n<st> -?\d+\r\n<sc> \d+\r\n<co> -?\d+\r\n<pe> -?\d+\r\n<cc> \d+\r\n</d>\r\n",
                        track):
        raise WalkFailure(f"TTrack.txt holds {track!r}")
    manager.activate()
    desk.settle()
    manager.click(20, 8)  # File, on the menu bar
    desk.settle()
    manager.key("Left")  # round to Tools, the last menu
    desk.settle()
    manager.key("Up", "Up", "Return")
    cards = desk.wait_window(r"Gift Cards|Gavekort", timeout=20, program=program)
    shot("manager-gift-cards")
    cards.key("Escape")
    desk.wait_closed(cards)
    manager.activate()
    desk.settle()
    manager.key("Escape")
    desk.wait_closed(manager)
    if answer_message(desk, program, timeout=2, shot=lambda: shot("manager-message")):
        raise WalkFailure("closing Manager Control was answered with a message")
    return f"\"{manager.title}\" kept {track.splitlines()[0].decode()}; Tools > Gift Cards opened \"{cards.title}\""


# Manager Control's Reports button opens the Report Center, whose Sales menu holds the totals.
MANAGER = (487, 290)  # below its menu bar
MANAGER_REPORTS = (35, 260)


def sales_today(desk, program, state, shot):
    """The day's totals the back office's way: the register closed, Manager Control's Reports,
    then the Report Center's Sales > Sales This ... > Sales Today, which shows "Sales" with the
    finished sales of today; the register is opened again afterwards."""
    close_register(desk, state["register"])
    main = desk.wait_window(MAIN_TITLE, program=program)
    click(main, MAIN_MANAGER, MAIN)
    manager = desk.wait_window(r"Manager Control", timeout=20, program=program)
    click_below_menu(manager, MANAGER_REPORTS, MANAGER, state["scale"])
    center = desk.wait_window(r"Report Center", timeout=20, program=program)
    center.click(20, 8)  # Sales, the first menu
    desk.settle()
    # Out to the next menu and back puts the first entry, "Sales This ...", under the keys.
    center.key("Right", "Left", "Right", "Return")
    totals = desk.wait_window(r"Sales|Salg", timeout=30, program=program)
    shot("sales-today")
    if answer_message(desk, program, timeout=1, shot=lambda: shot("sales-today-message")):
        raise WalkFailure("Sales Today was answered with a message")
    totals.key("Escape")
    desk.wait_closed(totals)
    center.key("Escape")
    desk.wait_closed(center)
    manager.key("Escape")
    desk.wait_closed(manager)
    if answer_message(desk, program, timeout=2, shot=lambda: shot("sales-today-closed-message")):
        raise WalkFailure("closing Manager Control was answered with a message")
    click(main, MAIN_SALES, MAIN)
    state["register"] = desk.wait_window(REGISTER_TITLE, program=program)
    return f"\"{totals.title}\" from \"{center.title}\""


def advanced_finder(desk, program, register, shot):
    """The register's Find button opens Find Product, whose Advanced opens Find Product Advanced;
    both are left by Esc, so nothing is added to the sale."""
    register.activate()
    desk.settle()
    width, height = register.size()
    menu = 30
    register.click(REGISTER_FIND[0] * width / REGISTER[0], menu + REGISTER_FIND[1] * (height - menu) / REGISTER[1])
    find = desk.wait_window(r"Find Product", timeout=20, program=program)
    click(find, FIND_ITEM_ADVANCED, FIND_ITEM)
    advanced = desk.wait_window(r"Find Product Advanced", timeout=20, program=program)
    shot()
    advanced.key("Escape")
    desk.wait_closed(advanced)
    find.key("Escape")
    desk.wait_closed(find)


def start_program(desk, args, folder):
    program = Program(args.program, folder, desk)
    program.start()
    return program


def quick_add(desk, program, register, product, shot=None, scale=None):
    register.key("F9")
    form = desk.wait_window(r"Add New Product", timeout=20, program=program)
    if scale is not None:
        # The same font as the Products windows: pixels per dialog unit across and down.
        width, height = form.size()
        scale["x"], scale["y"] = width / QUICK_ADD[0], height / QUICK_ADD[1]
    for point, text in ((QUICK_ADD_ITEM, product[0]), (QUICK_ADD_DESCRIPTION, product[1]),
                        (QUICK_ADD_PRICE, product[2])):
        click(form, point, QUICK_ADD)
        form.key("ctrl+a")
        form.type(text)
    if shot:
        shot()
    form.key("F4")
    desk.wait_closed(form)
    if answer_message(desk, program, timeout=1):
        raise WalkFailure(f"adding {product[0]} was answered with a message")


# The employee who clocks in: one hourly job "Kasse" (job 1) at 12.50 and 18.75 overtime, password
# "11". The job template is filed as the Jobs window stores it; the employee is added in the
# employee window from the Settings Starter, and gets id 1.
CLOCK_EMPLOYEE = (1, "Ann", "11")
CLOCK_JOB = (1, "Kasse", 12.50, 18.75)


def file_clock_job(data):
    """Writes the job templates with the one job: an employee's job, no cashier, so that the
    register's log-in stays as it was."""
    job_id, job_name, pay, overtime = CLOCK_JOB
    jobs = bytearray(604)
    jobs[0], jobs[1], jobs[2] = 1, job_id + 1, job_id
    jobs[50:74] = bytes([2] * 24)
    struct.pack_into("<ff", jobs, 76, pay, 0)
    struct.pack_into("<f", jobs, 172, overtime)
    jobs[268:268 + len(job_name)] = job_name.encode()
    with open(os.path.join(data, "JobDesc.tlr"), "wb") as handle:
        handle.write(jobs)


def read_employees(data):
    """The employee table's records in use: (id, screen name, first job id, its status)."""
    path = os.path.join(data, "TCDB.kvt")
    if not os.path.exists(path):
        return []
    with open(path, "rb") as handle:
        table = handle.read()
    count = table[4]
    employees = []
    for n in range(count):
        record = table[8 + 820 * n:8 + 820 * (n + 1)]
        name = record[122:140].split(b"\0", 1)[0].decode("cp1252")
        employees.append((record[1], name, record[4], record[8]))
    return employees


def read_punches(data):
    """The time-card log's punches: (open, employee id, pay, overtime, punch-in day, its status,
    punch-out status)."""
    path = os.path.join(data, "TC.log")
    if not os.path.exists(path):
        return []
    with open(path, "rb") as handle:
        log = handle.read()
    count, _version = struct.unpack_from("<If", log, 0)
    punches = []
    for n in range(min(count, (len(log) - 8) // 36)):
        state, employee, _reserved, _weekly, pay, overtime, day_in, status_in, _day_out, status_out = \
            struct.unpack_from("<BBBBffdidi", log, 8 + 36 * n)
        punches.append((state, employee, round(pay, 2), round(overtime, 2), day_in, status_in, status_out))
    return punches


def add_clock_employee(walk, desk, program, state):
    """The starter's Employees adds the employee who clocks in, with her job and password."""
    data = os.path.join(program.folder, "tlr")

    def employee_added():
        file_clock_job(data)
        before = desk.windows()
        click(state["starter"], STARTER_EMPLOYEES, STARTER)
        employee = desk.wait_new_window(before, timeout=20, program=program)
        walk.shot("employee-window")
        # The screen name has the focus; the password box is the next stop.
        employee.type(CLOCK_EMPLOYEE[1])
        employee.key("Tab")
        employee.type(CLOCK_EMPLOYEE[2])
        # OK asks for a job first, then shows Employee Jobs.
        employee.key("Return")
        answer_message(desk, program, timeout=5)
        jobs = desk.wait_window(r"Employee Jobs", program=program)
        click(jobs, EMPLOYEE_JOBS_FIRST_TEMPLATE, EMPLOYEE_JOBS)
        desk.settle()
        click(jobs, EMPLOYEE_JOBS_SAVE, EMPLOYEE_JOBS)
        desk.settle()
        walk.shot("employee-jobs")
        click(jobs, EMPLOYEE_JOBS_DONE, EMPLOYEE_JOBS)
        desk.wait_closed(jobs)
        desk.wait_closed(employee, timeout=10)
        employees = read_employees(data)
        wanted = (CLOCK_EMPLOYEE[0], CLOCK_EMPLOYEE[1], CLOCK_JOB[0], 2)
        if employees != [wanted]:
            raise WalkFailure(f"the employee table holds {employees}, not {[wanted]}")
        return f"{CLOCK_EMPLOYEE[1]} (id {CLOCK_EMPLOYEE[0]}) with the job {CLOCK_JOB[1]}"
    walk.step("the starter's Employees adds an employee with a job and a password", employee_added)


def clock_in_and_out(walk, desk, program, state):
    """The employee clocks in and out at the time clock by her password, and the time-card log
    holds her punch at her job's rates, open and then closed."""
    data = os.path.join(program.folder, "tlr")

    def punch(shot):
        # The time clock has no caption.
        before = desk.windows(untitled=True)
        click(state["main"], MAIN_TIMECLOCK, MAIN)
        clock = desk.wait_new_window(before, timeout=10, program=program, untitled=True)
        clock.type(CLOCK_EMPLOYEE[2])
        punches = read_punches(data)
        clock.key("Return")
        # The punch is written as the password is taken.
        deadline = time.monotonic() + 20
        while read_punches(data) == punches and time.monotonic() < deadline:
            time.sleep(0.05)
        desk.settle()
        walk.shot(shot)
        clock.key("Escape")
        desk.wait_closed(clock, untitled=True)
        return read_punches(data)

    def clock_in():
        punches = punch("time-clock-in")
        wanted = (1, CLOCK_EMPLOYEE[0], CLOCK_JOB[2], CLOCK_JOB[3])
        if len(punches) != 1 or punches[0][:4] != wanted or punches[0][5] != 0 or punches[0][6] != 1:
            raise WalkFailure(f"the time-card log holds {punches}, not one open punch {wanted}")
        return f"punch 0 open for employee {CLOCK_EMPLOYEE[0]} at {CLOCK_JOB[2]:.2f} / {CLOCK_JOB[3]:.2f}"
    walk.step("clocking in by password at the time clock", clock_in)

    def clock_out():
        punches = punch("time-clock-out")
        wanted = (0, CLOCK_EMPLOYEE[0], CLOCK_JOB[2], CLOCK_JOB[3])
        if len(punches) != 1 or punches[0][:4] != wanted or punches[0][5] != 0 or punches[0][6] != 0:
            raise WalkFailure(f"the time-card log holds {punches}, not one closed punch {wanted}")
        return f"punch 0 closed for employee {CLOCK_EMPLOYEE[0]}"
    walk.step("clocking out by password at the time clock", clock_out)


def first_sale(args, out):
    desk = Desktop(1280, 1024, os.path.join(out, "desk-1280"))
    walk = Walk(desk, out, "1280x1024")
    program = None
    receipt = os.path.join(out, "receipt.pdf")
    if os.path.exists(receipt):
        os.remove(receipt)
    state = {}
    try:
        desk.start()
        program = start_program(desk, args, os.path.join(out, "shop-1280"))

        def starter_shows():
            state["starter"] = desk.wait_window(r"Settings Starter", program=program)
            state["main"] = desk.wait_window(MAIN_TITLE, program=program)
            walk.shot("starter")
        walk.step("the settings starter shows over the main window", starter_shows)

        def idle_with_modal():
            share = program.cpu_share(2.0)
            if share >= 0.10:
                raise WalkFailure(f"{share:.0%} of a core with the starter open")
            return f"{share:.1%} of a core"
        walk.step("idle with a modal window", idle_with_modal, blocking=False)

        def receipt_printer_to_pdf():
            click(state["starter"], STARTER_PRINTER, STARTER)
            # Without a CUPS default printer the program first says that none is chosen.
            answer_message(desk, program, timeout=3)
            chooser = desk.wait_window(r"Print", program=program)
            chooser.key("ctrl+a")
            chooser.type(receipt)
            walk.shot("print-to-pdf")
            chooser.key("Return")
            setup = desk.wait_window(r"Printer Setup", program=program)
            setup.key("Return")
            equipment = desk.wait_window(r"Equipment Settings", program=program)
            equipment.key("Return")
            desk.wait_closed(equipment)
            with open(os.path.join(program.folder, "LocalFileNames.plf"), "rb") as handle:
                if receipt.encode() not in handle.read():
                    raise WalkFailure("the register's settings do not name the PDF as a printer")
        walk.step("the receipt printer set to a PDF file", receipt_printer_to_pdf)

        def receipt_messages():
            messages = desk.wait_window(r"Receipt Messages", program=program)
            messages.key("ctrl+a")  # the receipt header's default text
            messages.type(RECEIPT_HEADER)
            walk.shot("receipt-messages")
            click(messages, MESSAGES_OK, MESSAGES)
            desk.wait_closed(messages)
            with open(os.path.join(program.folder, "tlr", "Retail.pos"), "rb") as handle:
                if RECEIPT_HEADER.encode() not in handle.read():
                    raise WalkFailure("Retail.pos does not hold the receipt header typed")
        walk.step("the starter's Printer step ends in Receipt Messages, which stores the receipt header",
                  receipt_messages)

        def general_settings_save():
            click(state["starter"], STARTER_GENERAL, STARTER)
            general = desk.wait_window(r"General Settings", program=program)
            walk.shot("general-settings")
            click(general, GENERAL_OK, GENERAL)
            if answer_message(desk, program, timeout=2, shot=lambda: walk.shot("general-settings-refused")):
                click(general, GENERAL_CANCEL, GENERAL)
                desk.wait_closed(general)
                raise WalkFailure("OK on the fresh install's General Settings was answered with a message")
            desk.wait_closed(general)
        walk.step("General Settings saves", general_settings_save, blocking=False)

        def starter_opens(point, name):
            def action():
                before = desk.windows()
                click(state["starter"], point, STARTER)
                window = desk.wait_new_window(before, timeout=20, program=program)
                walk.shot(re.sub(r"\W+", "-", name.lower()))
                window.key("Escape")
                desk.wait_closed(window)
                return window.title
            return action
        walk.step("the starter's Product Control opens the Products window",
                  starter_opens(STARTER_PRODUCT_CONTROL, "Product Control"))
        walk.step("the starter's Pay Types opens the payment methods", starter_opens(STARTER_PAY_TYPES, "Pay Types"))

        add_clock_employee(walk, desk, program, state)

        def starter_ok():
            click(state["starter"], STARTER_OK, STARTER)
            desk.wait_closed(state["starter"])
        walk.step("the starter's OK", starter_ok)

        clock_in_and_out(walk, desk, program, state)
        walk.step("Manager Control: the dashboard, and Gift Cards from its menu",
                  lambda: manager_control(desk, program, state, walk.shot))

        def open_register():
            click(state["main"], MAIN_SALES, MAIN)
            state["register"] = desk.wait_window(REGISTER_TITLE, program=program)
            if desk.find(MESSAGE_TITLE) or answer_message(desk, program, timeout=3):
                raise WalkFailure("the register opened with a message")
            walk.shot("register")
            state["caption"] = state["register"].title
        walk.step("the Sales button opens the register", open_register)

        walk.step("register fills the screen",
                  lambda: check_register_fills(desk, state["register"], out, "register-1280x1024.png"),
                  blocking=False)

        def idle_register():
            share = program.cpu_share(2.0)
            if share >= 0.10:
                raise WalkFailure(f"{share:.0%} of a core with the register waiting for the cashier")
            return f"{share:.1%} of a core"
        walk.step("idle with the register open", idle_register)

        state["scale"] = {}
        walk.step("Quick Add by F9",
                  lambda: quick_add(desk, program, state["register"], BREAD, lambda: walk.shot("quick-add"),
                                    state["scale"]))

        def code_typed(times):
            def action():
                register = state["register"]
                for _ in range(times):
                    register.type(BREAD[0])
                    register.key("Return")
                    desk.settle()
                    if answer_message(desk, program, timeout=1):
                        raise WalkFailure(f"the code {BREAD[0]} was answered with a message")
                walk.shot("code-typed")
            return action
        walk.step("the code typed", code_typed(1))

        walk.step("a second product by Quick Add", lambda: quick_add(desk, program, state["register"], MILK))

        def quantity_changed():
            # Keypad + with an empty entry box: one more of the selected line, twice.
            state["register"].key("KP_Add", "KP_Add")
            desk.settle()
            walk.shot("quantity-changed")
        walk.step("a quantity changed", quantity_changed)

        def line_deleted():
            quick_add(desk, program, state["register"], CAKE)
            state["register"].key("Delete")
            if not answer_message(desk, program, keys=("Return",), timeout=5):
                raise WalkFailure("Delete did not ask \"Delete this item?\"")
            desk.settle()
            walk.shot("line-deleted")
        walk.step("a line deleted", line_deleted)

        walk.step("Find, then Advanced, lists the products",
                  lambda: advanced_finder(desk, program, state["register"], lambda: walk.shot("find-advanced")),
                  blocking=False)

        def finish_in_cash():
            state["register"].key("F12")
            pay = desk.wait_window(PAY_METHOD_TITLE, timeout=20, program=program)
            walk.shot("pay-method")
            click(pay, PAY_METHOD_FIRST, PAY_METHOD)
            pad = desk.wait_window(r"Enter cash tendered.*", timeout=20, program=program)
            pad.type(CASH_GIVEN)
            walk.shot("cash-tendered")
            pad.key("Return")
            change = desk.wait_window(r"Change|Retur", timeout=30, program=program)
            walk.shot("change-due")
            # The change window is modal over the register: the program sleeps while it waits.
            share = program.cpu_share(2.0)
            if share >= 0.10:
                raise WalkFailure(f"{share:.0%} of a core with the change window open")
            click(change, CHANGE_OK, CHANGE)
            desk.wait_closed(change)
            return f"{share:.1%} of a core with the change window open"
        walk.step("F12, cash above the total, the change due shown", finish_in_cash)

        def receipt_printed():
            # The PDF is whole once it ends in its end-of-file marker.
            deadline = time.monotonic() + 30
            while not pdf_written(receipt):
                if time.monotonic() > deadline:
                    raise WalkFailure("no receipt PDF was written")
                desk.settle()
            text = subprocess.run(["pdftotext", "-layout", receipt, "-"], check=True, capture_output=True,
                                  text=True).stdout
            with open(os.path.join(out, "receipt.txt"), "w") as handle:
                handle.write(text)
            state["receipt"] = text
            for wanted in (RECEIPT_HEADER, BREAD[1], MILK[1]):
                if wanted not in text:
                    raise WalkFailure(f"the receipt lacks \"{wanted}\" (receipt.txt)")
            if CAKE[1] in text:
                raise WalkFailure(f"the receipt shows the deleted line \"{CAKE[1]}\" (receipt.txt)")
        walk.step("the receipt printed to the PDF", receipt_printed)

        def register_moves_on():
            register = desk.wait_window(REGISTER_TITLE, program=program)
            if register.title == state["caption"]:
                raise WalkFailure(f"the caption stays \"{register.title}\" after the sale")
            return register.title
        walk.step("the caption follows the next sale", register_moves_on, blocking=False)

        def gift_card_product():
            # Products > Product Control, the second menu's first item; New Product there.
            register = desk.wait_window(REGISTER_TITLE, program=program)
            state["register"] = register
            register.activate()
            desk.settle()
            before = desk.windows()
            register.click(20, 8)
            desk.settle()
            register.key("Right", "Return")
            products = desk.wait_new_window(before, timeout=20, program=program)
            scale = state["scale"]
            click_below_menu(products, PRODUCTS_NEW, PRODUCTS, scale)
            # New Product offers the ways of making one: a gift card needs the full editor.
            wizard = desk.wait_new_window({**before, products.id: products.title}, timeout=20, program=program)
            walk.shot("product-wizard")
            wizard.click_template(*WIZARD_FULL_EDIT, *WIZARD)
            edit = desk.wait_new_window({**before, products.id: products.title, wizard.id: wizard.title}, timeout=20,
                                        program=program)
            for point, text in ((PRODUCT_EDIT_ITEM, GIFT[0]), (PRODUCT_EDIT_DESCRIPTION, GIFT[1]),
                                (PRODUCT_EDIT_PRICE, GIFT[2])):
                click_below_menu(edit, point, PRODUCT_EDIT, scale)
                edit.key("ctrl+a")
                edit.type(text)
            click_below_menu(edit, PRODUCT_EDIT_SELL_AS, PRODUCT_EDIT, scale)
            desk.settle()
            edit.key(*(["Down"] * GIFT_SELL_AS_DOWNS), "Return")
            desk.settle()
            walk.shot("gift-card-product")
            click_below_menu(edit, PRODUCT_EDIT_SAVE, PRODUCT_EDIT, scale)
            # Without a department and a category the product has no key on the register's
            # panels: the cashier types its code, so it is saved anyway (Yes).
            if not answer_message(desk, program, timeout=5, shot=lambda: walk.shot("gift-card-product-message")):
                raise WalkFailure("saving a product without a department was not asked about")
            if not answer_message(desk, program, timeout=5, shot=lambda: walk.shot("gift-card-product-saved")):
                raise WalkFailure("the gift card product's save was not confirmed")
            desk.settle()
            click_below_menu(edit, PRODUCT_EDIT_EXIT, PRODUCT_EDIT, scale)
            answer_message(desk, program, timeout=2, shot=lambda: walk.shot("gift-card-product-exit"))
            desk.wait_closed(edit)
            wizard.click_template(*WIZARD_DONE, *WIZARD)
            desk.wait_closed(wizard)
            walk.shot("gift-card-listed")
            products.key("Escape")
            desk.wait_closed(products)
            return f"{edit.title} over {products.title}"
        walk.step("a gift card product made in the Products window", gift_card_product)

        def gift_card_sold():
            register = state["register"]
            register.activate()
            desk.settle()
            register.type(GIFT[0])
            register.key("Return")
            desk.settle()
            if answer_message(desk, program, timeout=1, shot=lambda: walk.shot("gift-card-code-message")):
                raise WalkFailure(f"the code {GIFT[0]} was answered with a message")
            register.key("F12")
            pay = desk.wait_window(PAY_METHOD_TITLE, timeout=20, program=program)
            click(pay, PAY_METHOD_FIRST, PAY_METHOD)
            pad = desk.wait_window(r"Enter cash tendered.*", timeout=20, program=program)
            pad.type(CASH_GIVEN)
            pad.key("Return")
            # The card's number is asked as the sale is finished.
            ask = desk.wait_window(r"Enter Gift Card to Purchase", timeout=30, program=program)
            ask.type(CARD_NUMBER)
            walk.shot("gift-card-number")
            ask.key("Return")
            desk.wait_closed(ask)
            change = desk.wait_window(r"Change|Retur", timeout=30, program=program)
            walk.shot("gift-card-change")
            click(change, CHANGE_OK, CHANGE)
            desk.wait_closed(change)
            if answer_message(desk, program, timeout=2, shot=lambda: walk.shot("gift-card-sold-message")):
                raise WalkFailure("selling the gift card was answered with a message")
        walk.step("a gift card sold and its number given", gift_card_sold)

        def favourite_rung_up():
            # Shift-click on an empty favourite picks its product in Find Product; a plain click
            # then rings it up. The favourite is kept for every register of the store.
            register = desk.wait_window(REGISTER_TITLE, program=program)
            state["register"] = register
            register.activate()
            desk.settle()
            width, height = register.size()
            menu = 30
            register.click(REGISTER_FAVORITES[0] * width / REGISTER[0],
                           menu + REGISTER_FAVORITES[1] * (height - menu) / REGISTER[1])
            favorites = desk.wait_window(FAVORITES_TITLE, timeout=20, program=program)
            fw, fh = favorites.size()
            x, y = FAVORITES_FIRST[0] * fw / FAVORITES[0], FAVORITES_FIRST[1] * fh / FAVORITES[1]

            def pick_by_shift_click():
                favorites.activate()
                desk.xdotool("mousemove", "--window", favorites.id, str(int(x)), str(int(y)))
                desk.xdotool("keydown", "shift")
                desk.xdotool("click", "1")
                desk.xdotool("keyup", "shift")
                find = desk.wait_window(r"Find Product", timeout=20, program=program)
                find.type(BREAD[0])
                desk.settle()
                find.key("Return")
                desk.wait_closed(find)
                desk.settle()
            pick_by_shift_click()
            walk.shot("favourite-set")
            # On a slot that holds a product only Shift opens the finder; a plain click rings it up.
            pick_by_shift_click()
            with open(os.path.join(program.folder, "tlr", "Retail.pos"), "rb") as handle:
                head = handle.read()
            number = struct.unpack_from("<H", head, FAVORITE_PRODUCTS_AT)[0]
            if number == 0:
                raise WalkFailure("the favourite picked in Find Product is not stored")
            click(favorites, FAVORITES_FIRST, FAVORITES)
            desk.wait_closed(favorites)
            if answer_message(desk, program, timeout=1, shot=lambda: walk.shot("favourite-message")):
                raise WalkFailure("ringing up the favourite was answered with a message")
            walk.shot("favourite-rung-up")
            return f"product {number} on the first favourite"
        walk.step("a favourite set by Shift-click and rung up by a click", favourite_rung_up)

        def gift_card_pays_part():
            register = desk.wait_window(REGISTER_TITLE, program=program)
            state["register"] = register
            register.activate()
            desk.settle()
            # One bread came from the favourite.
            for _ in range(SECOND_SALE_BREADS - 1):
                register.type(BREAD[0])
                register.key("Return")
                desk.settle()
                if answer_message(desk, program, timeout=1):
                    raise WalkFailure(f"the code {BREAD[0]} was answered with a message")
            register.key("F12")
            pay = desk.wait_window(PAY_METHOD_TITLE, timeout=20, program=program)
            walk.shot("gift-card-pay-method")
            click(pay, PAY_METHOD_GIFT_CARD, PAY_METHOD)
            ask = desk.wait_window(r"Enter Payment Gift Card", timeout=20, program=program)
            ask.type(CARD_NUMBER)
            walk.shot("gift-card-payment-number")
            ask.key("Return")
            desk.wait_closed(ask)
            if answer_message(desk, program, timeout=2, shot=lambda: walk.shot("gift-card-payment-message")):
                raise WalkFailure("the gift card payment was answered with a message")
            # The card paid what it held; the rest is still due, in cash.
            pay = desk.wait_window(PAY_METHOD_TITLE, timeout=20, program=program)
            walk.shot("gift-card-rest-due")
            click(pay, PAY_METHOD_FIRST, PAY_METHOD)
            pad = desk.wait_window(r"Enter cash tendered.*", timeout=20, program=program)
            pad.type(GIFT_CASH_GIVEN)
            walk.shot("gift-card-rest-cash")
            pad.key("Return")
            change = desk.wait_window(r"Change|Retur", timeout=30, program=program)
            walk.shot("gift-card-rest-change")
            click(change, CHANGE_OK, CHANGE)
            desk.wait_closed(change)
        walk.step("a second sale paid in part by the gift card, the rest in cash", gift_card_pays_part)
        walk.step("the day closed with a Z-out", lambda: zout_of_the_day(desk, program, walk, state))

        walk.step("Customer Control: a new customer added and listed",
                  lambda: customer_control(desk, program, state, walk.shot))

        walk.step("today's sales totals from the Report Center", lambda: sales_today(desk, program, state, walk.shot))
        walk.step("a purchase order written and received into stock",
                  lambda: purchase_order_received(desk, program, state, walk.shot))

        def close_and_exit():
            close_register(desk, state["register"])
            main = desk.wait_window(MAIN_TITLE, program=program)
            click(main, MAIN_EXIT, MAIN)
            # Register 1 offers the daily backup as the program ends: not today.
            if not answer_message(desk, program, keys=("alt+n",), timeout=10, shot=lambda: walk.shot("backup")):
                raise WalkFailure("the program did not offer the daily backup as it ended")
            code = program.wait_exit(60)
            if code != 0 or program.sanitizer_report():
                raise WalkFailure(f"the program ended with {code}:\n{program.output()}")
        walk.step("the register closed and the program ended", close_and_exit, closing=True)

        def sale_stored():
            dump = subprocess.run([args.dump, program.folder], check=True, capture_output=True, text=True).stdout
            with open(os.path.join(out, "sales.txt"), "w") as handle:
                handle.write(dump)
            sales, _ = parse_sales(dump)
            finished = [s for s in sales if s["items"] and not s["open"]]
            if len(finished) != 3:
                raise WalkFailure(f"{len(finished)} finished sales stored, not 3 (sales.txt)")
            sale = finished[0]
            quantities = {}
            for item in sale["items"]:
                quantities[item["code"]] = quantities.get(item["code"], 0) + item["qty"]
            if quantities != {BREAD[0]: 2, MILK[0]: 3}:
                raise WalkFailure(f"the stored lines are {quantities} (sales.txt)")
            if not sale["paid"] or abs(sale["tendered"] - float(CASH_GIVEN)) > 0.005:
                raise WalkFailure(f"the stored payment is {sale} (sales.txt)")
            change = round(float(CASH_GIVEN) - sale["total"], 2)
            if change < 0.01 or abs(sale["change"] - change) > 0.005:
                raise WalkFailure(f"the stored change is {sale['change']:.2f}, not {change:.2f} (sales.txt)")
            text = state.get("receipt", "")
            for amount in (sale["total"], change):
                if f"{amount:,.2f}" not in text:
                    raise WalkFailure(f"the receipt does not show {amount:,.2f} (receipt.txt)")
            return f"invoice {sale['number']}: total {sale['total']:.2f}, cash {CASH_GIVEN}, change {change:.2f}"
        walk.step("the sale stored finished, as the receipt shows it", sale_stored)

        def gift_card_stored():
            with open(os.path.join(out, "sales.txt")) as handle:
                sales, cards = parse_sales(handle.read())
            finished = [s for s in sales if s["items"] and not s["open"]]
            sold, second = finished[1], finished[2]
            load = float(GIFT[2])
            lines = [(i["code"], i["qty"], i["price"], i["kind"]) for i in sold["items"]]
            if lines != [(GIFT[0], 1, load, 9)]:
                raise WalkFailure(f"the gift card sale holds {lines} (sales.txt)")
            if len(cards) != 1:
                raise WalkFailure(f"{len(cards)} gift cards stored (sales.txt)")
            card = cards[0]
            total = round(second["total"], 2)  # with the tax of the shop's default tax code
            paid_by_card = min(load, total)
            if (card["number"], card["invoice"]) != (CARD_NUMBER, sold["number"]):
                raise WalkFailure(f"the card is {card}, not {CARD_NUMBER} of invoice {sold['number']} (sales.txt)")
            if abs(card["price"] - load) > 0.005 or abs(card["balance"] - (load - paid_by_card)) > 0.005:
                raise WalkFailure(f"the card holds {card['balance']:.2f} of {card['price']:.2f}, not "
                                  f"{load - paid_by_card:.2f} of {load:.2f} (sales.txt)")
            breads = [(i["code"], i["qty"]) for i in second["items"]]
            if breads != [(BREAD[0], 1)] * SECOND_SALE_BREADS and breads != [(BREAD[0], SECOND_SALE_BREADS)]:
                raise WalkFailure(f"the second sale holds {breads} (sales.txt)")
            if total <= load or not second["paid"]:
                raise WalkFailure(f"the second sale is {second}, not paid or not above the card's {load:.2f}")
            payments = [(p["type"], p["stored_type"], round(p["amount"], 2), p["note"]) for p in second["payments"]]
            cash = round(total - paid_by_card, 2)
            wanted = [(13, 13, paid_by_card, CARD_NUMBER), (1, 1, cash, "")]
            if payments != wanted:
                raise WalkFailure(f"the second sale's payments are {payments}, not {wanted} (sales.txt)")
            change = round(float(GIFT_CASH_GIVEN) - cash, 2)
            cash_slot = second["payments"][1]
            if abs(cash_slot["tendered"] - float(GIFT_CASH_GIVEN)) > 0.005 or abs(cash_slot["change"] - change) > 0.005:
                raise WalkFailure(f"the cash slot is {cash_slot}, not {GIFT_CASH_GIVEN} with {change:.2f} back")
            return (f"card {CARD_NUMBER} loaded {load:.2f} by invoice {sold['number']}, holds {card['balance']:.2f}; "
                    f"invoice {second['number']}: total {total:.2f}, gift card {paid_by_card:.2f}, cash {cash:.2f}")
        walk.step("the gift card and the second sale's payments stored", gift_card_stored)
    except WalkFailure as failure:
        walk.results.append(("the walk", "FAILED", str(failure)))
        walk.failed = True
    finally:
        if program:
            program.stop()
        desk.stop()
    return walk


def zout_of_the_day(desk, program, walk, state):
    """The day closed from the register (Tools > Z-Out, Ctrl-R, the main window's command): the
    drawer counted, OK, Yes to the Z-out, No to the printout; zout.tlr then holds its record,
    with the cash the walk took and no gift card among the recorded payments."""
    register = desk.wait_window(REGISTER_TITLE, program=program)
    state["register"] = register
    register.activate()
    desk.settle()
    register.key("ctrl+r")
    zout = desk.wait_window(r"Z-Out", timeout=20, program=program)
    # The first count box has the focus: five of the first denomination.
    zout.type("5")
    zout.key("Tab")
    desk.settle()
    walk.shot("zout")
    zout.key("Return")
    if not answer_message(desk, program, keys=("Return",), timeout=5, shot=lambda: walk.shot("zout-confirm")):
        raise WalkFailure("OK did not ask \"Z-Out Register?\"")
    if not answer_message(desk, program, keys=("alt+n",), timeout=5, shot=lambda: walk.shot("zout-print")):
        raise WalkFailure("the Z-out did not ask \"Print?\"")
    desk.wait_closed(zout)
    if answer_message(desk, program, timeout=2, shot=lambda: walk.shot("zout-message")):
        raise WalkFailure("the Z-out was answered with a message")
    with open(os.path.join(program.folder, "tlr", "zout.tlr"), "rb") as handle:
        data = handle.read()
    if len(data) != 12 + 188:
        raise WalkFailure(f"zout.tlr holds {len(data)} bytes, not one record")
    count, _, next_number = struct.unpack_from("<ifI", data, 0)
    drawer, number, total = data[12 + 4], *struct.unpack_from("<If", data, 12 + 8)
    recorded = struct.unpack_from("<21f", data, 12 + 68)
    if (count, next_number, number, drawer) != (1, 2, 1, 1):
        raise WalkFailure(f"zout.tlr: count {count}, next {next_number}, record {number} of drawer {drawer}")
    if recorded[1] <= 0 or recorded[13] != 0 or total < recorded[1]:
        raise WalkFailure(f"the Z-out recorded cash {recorded[1]:.2f}, gift cards {recorded[13]:.2f}, total {total:.2f}")
    return f"Z-out 1: total {total:.2f}, cash {recorded[1]:.2f}"


def parse_sales(dump):
    """The sales (with their lines and payments) and the gift cards of walk_sale_dump's output."""
    sales = []
    cards = []
    for line in dump.splitlines():
        if line.startswith("invoice ") and " open " in line:
            words = line.split()
            values = dict(zip(words[2::2], words[3::2]))
            sales.append({"number": int(words[1]), "open": values["open"] != "0", "paid": values["paid"] != "0",
                          "total": float(values["total"]), "tendered": float(values["tendered"]),
                          "change": float(values["change"]), "items": []})
        elif line.startswith("item ") and sales:
            code, description, qty, price, amount, kind = line[5:].split("|")
            sales[-1]["items"].append({"code": code, "description": description, "qty": float(qty),
                                       "price": float(price), "amount": float(amount), "kind": int(kind)})
        elif line.startswith("payment ") and sales:
            kind, tendered, change, stored_type, amount, note = line[8:].split("|")
            sales[-1].setdefault("payments", []).append(
                {"type": int(kind), "tendered": float(tendered), "change": float(change),
                 "stored_type": int(stored_type), "amount": float(amount), "note": note})
        elif line.startswith("giftcard "):
            card_id, number, invoice, price, balance = line[9:].split("|")
            cards.append({"id": int(card_id), "number": number, "invoice": int(invoice), "price": float(price),
                          "balance": float(balance)})
    for sale in sales:
        sale.setdefault("payments", [])
    return sales, cards


def register_on_small_screen(args, out):
    desk = Desktop(1024, 768, os.path.join(out, "desk-1024"))
    walk = Walk(desk, out, "1024x768")
    program = None
    state = {}
    try:
        desk.start()
        program = start_program(desk, args, os.path.join(out, "shop-1024"))

        def open_register():
            starter = desk.wait_window(r"Settings Starter", program=program)
            state["main"] = desk.wait_window(MAIN_TITLE, program=program)
            click(starter, STARTER_OK, STARTER)
            desk.wait_closed(starter)
            click(state["main"], MAIN_SALES, MAIN)
            state["register"] = desk.wait_window(REGISTER_TITLE, program=program)
            # No receipt printer is chosen here: unless CUPS has a default printer, the register
            # says so once it shows.
            told = answer_message(desk, program, timeout=5, shot=lambda: walk.shot("no-printer-message"))
            desk.settle()
            walk.shot("register")
            return "told that no receipt printer is chosen" if told else "no message (a CUPS default printer?)"
        walk.step("the starter's OK and the Sales button open the register", open_register)

        walk.step("register fills the screen",
                  lambda: check_register_fills(desk, state["register"], out, "register-1024x768.png"),
                  blocking=False)

        def printer_from_the_register():
            # Where the message sends the cashier: File > Choose Receipt Printer, the second item.
            register = state["register"]
            register.click(20, 8)
            desk.settle()
            register.key("Down", "Down")
            walk.shot("file-menu")
            register.key("Return")
            # The empty slot is reported on the way to choosing it, as in the starter.
            answer_message(desk, program, timeout=3)
            chooser = desk.wait_window(r"Print", timeout=20, program=program)
            chooser.key("ctrl+a")
            chooser.type(os.path.join(out, "receipt-1024.pdf"))
            chooser.key("Return")
            desk.wait_closed(chooser)
            setup = desk.wait_window(r"Printer Setup", program=program)
            setup.key("Return")
            desk.wait_closed(setup)
            with open(os.path.join(program.folder, "LocalFileNames.plf"), "rb") as handle:
                if b"receipt-1024.pdf" not in handle.read():
                    raise WalkFailure("the register's settings do not name the PDF chosen from the File menu")
        walk.step("the receipt printer chosen from the register's File menu", printer_from_the_register)

        def product_control_from_the_register():
            # Products > Product Control, the second menu's first item.
            register = state["register"]
            register.activate()
            desk.settle()
            before = desk.windows()
            register.click(20, 8)
            desk.settle()
            register.key("Right", "Return")
            products = desk.wait_new_window(before, timeout=20, program=program)
            walk.shot("products")
            products.key("Escape")
            desk.wait_closed(products)
            return products.title
        walk.step("Product Control opens from the register's menu", product_control_from_the_register)

        def sale_information():
            # Sales > Sale Information, the third menu's second item; it stays open beside the register.
            register = state["register"]
            register.activate()
            desk.settle()
            before = desk.windows()
            register.click(20, 8)
            desk.settle()
            # Moving to a menu by the arrow keys opens it on its first item.
            register.key("Right", "Right", "Down", "Return")
            state["sale information"] = desk.wait_new_window(before, timeout=20, program=program)
            walk.shot("sale-information")
            return state["sale information"].title
        walk.step("Sale Information opens from the register's menu", sale_information)

        def close_and_exit():
            # Sale Information lies over the register's menu bar: Esc closes the register.
            close_register(desk, state["register"], by_menu=False)
            if "sale information" in state:
                desk.wait_closed(state["sale information"], timeout=10)
            click(state["main"], MAIN_EXIT, MAIN)
            code = program.wait_exit(60)
            if code != 0 or program.sanitizer_report():
                raise WalkFailure(f"the program ended with {code}:\n{program.output()}")
        walk.step("the register closed and the program ended", close_and_exit, closing=True)
    except WalkFailure as failure:
        walk.results.append(("the walk", "FAILED", str(failure)))
        walk.failed = True
    finally:
        if program:
            program.stop()
        desk.stop()
    return walk


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the tillora executable")
    parser.add_argument("--dump", required=True, help="the walk_sale_dump tool")
    parser.add_argument("--out", required=True, help="folder for the screenshots, logs and shops")
    args = parser.parse_args()
    # A run stopped from outside (CTest's time-out) still ends its X servers and the programs.
    def stopped(*_):
        stop_every_desktop()
        os._exit(1)
    signal.signal(signal.SIGTERM, stopped)
    if not shutil.which("Xvfb"):
        print("Xvfb is not installed: the walk through the real program is skipped.")
        return SKIPPED
    for tool in ("openbox", "xdotool", "import", "convert", "pdftotext"):
        if not shutil.which(tool):
            print(f"{tool} is missing (tools/install-deps installs it)")
            return 1
    args.program = os.path.abspath(args.program)
    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        if name.endswith((".png", ".txt", ".pdf")):
            os.remove(os.path.join(args.out, name))
    # The two screens are two desktops, each with a program and a shop of its own: they are
    # walked side by side.
    parts = (first_sale, register_on_small_screen)
    walks = {}
    faults = {}

    def walk_part(part):
        try:
            walks[part] = part(args, args.out)
        except Exception:  # a fault of the walk itself: the desktop is already stopped
            faults[part] = traceback.format_exc()

    threads = [threading.Thread(target=walk_part, args=(part,), daemon=True) for part in parts]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    passed = True
    for part in parts:
        if part in faults:
            print(faults[part], end="", file=sys.stderr)
            passed = False
        else:
            walks[part].report()
            passed = passed and not walks[part].failed
    if faults:
        return 1
    print(f"Screenshots and logs: {args.out}")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
