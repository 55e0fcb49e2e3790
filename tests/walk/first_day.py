#!/usr/bin/env python3
"""A shop's first day, through the real program as its owner and cashier meet it.

The tillora executable starts in a fresh program folder with default settings under Xvfb with the
openbox window manager, and is driven by keys and clicks only: windows are found by their
titles, and points inside them are taken from their templates and geometry. On a screen of
1280 x 1024 the owner sets the shop up from the Settings Starter (a PDF file as the receipt
printer, two jobs and two employees, a product with its department, category and supplier made
and picked in the simple editor), the cashier clocks in, the full editor makes a product sold by
weight and a gift card product, Customer Control a customer who buys on terms; the register
sells by button, code and Quick Add, with a quantity changed, a line deleted and a line
discount, for cash with change, split, on account, with gift cards, and takes a return; Low
Inventory Check and the customer history are used beside it; the day is closed with a Z-out
printed to PDF; the back office finds the day's sales, takes a payment on account, counts a
product, writes a purchase order and receives it in part, prints two reports; the cashier clocks
out and the time cards show her shift; the program ends with the daily backup and starts again
on what it left. After each step the stored records (walk_sale_dump) and the printed PDFs are
read back. On a second screen of 1024 x 768 a shop of its own shows the register, picks a
product's lists in its editor and runs Low Inventory Check. The CPU the program uses while a
modal window waits for the user is measured.

A step that cannot pass until a known fault is mended is listed in KNOWN_FAULTS (shop.py) with
why; the walk still runs it where that tells something (a check reports its figure, and a way
round it lets the walk go on), and stops before a step the rest of the walk cannot do without.
Screenshots, logs, the printed PDFs and their texts go to --out.
Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb).
"""

import argparse
import os
import re
import shutil
import signal
import struct
import sys
import threading
import time
import traceback

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import back_office  # noqa: E402
import small_screen  # noqa: E402
from product_lists import (CATEGORY, DEPARTMENT, SIMPLE_EDIT, SUPPLIER_NAME, answer_save,  # noqa: E402
                           check_lists_kept, make_lookup_names, pick_list, simple_editor_picks, simple_list_points)
from shop import (CHANGE, CHANGE_OK, CUSTOMER_FIND, CUSTOMER_FIND_FIRST, LOW_QTY, LOW_QTY_BELOW_POINT, MAIN,  # noqa: E402
                  MAIN_MANAGER, MAIN_SALES,
                  MAIN_TITLE, PAD_EXACT, PAY_ADD, PAY_ADD_CASH, PAY_ADD_VISA, PAY_METHOD, PAY_METHOD_CASH,
                  PAY_METHOD_GIFT_CARD, PAY_METHOD_SPLIT, PAY_METHOD_TERMS, PAY_METHOD_TITLE, PRODUCTS, PRODUCTS_NEW,
                  SKIPPED, STARTER, STARTER_OK, WIZARD, WIZARD_DONE, WalkFailure, check_register_fills,
                  click, click_below_menu, close_change, finish, low_inventory_step, measure_scale, menu_command,
                  minimise, pad_click, pad_digits, pick_from_list, product_button, register_click, type_code,
                  units_below_menu, wait_untitled, walk_on_desk)
from xdesk import stop_every_desktop  # noqa: E402

# Points in the windows' templates (dialog units) and the templates' sizes.
STARTER_PRINTER = (42, 65)
STARTER_ADD_PRODUCTS = (42, 83)
STARTER_PRODUCT_CONTROL = (42, 101)
STARTER_JOBS = (42, 119)
STARTER_EMPLOYEES = (42, 137)
STARTER_GENERAL = (42, 155)
STARTER_PAY_TYPES = (42, 173)
JOB_TEMPLATES = (340, 200)
JOB_NAME = (125, 116)
JOB_PAY = (100, 132)
JOB_OVERTIME = (100, 148)
JOB_SAVE = (207, 186)
JOB_OK = (312, 186)
EMPLOYEE = (455, 222)  # narrowed to the list and the tabs
EMPLOYEE_NEW = (284, 208)
EMPLOYEE_NAME = (565, 34)
EMPLOYEE_JOBS = (420, 232)
EMPLOYEE_JOBS_TEMPLATE = (40, 33)  # the first row; the rows are 10.7 units apart
EMPLOYEE_JOBS_ROW = 10.7
EMPLOYEE_JOBS_SAVE = (257, 217)
EMPLOYEE_JOBS_DONE = (387, 217)
GENERAL = (466, 334)
GENERAL_OK = (368, 319)
GENERAL_CANCEL = (430, 319)
MESSAGES = (400, 330)
MESSAGES_OK = (312, 316)
RECEIPT_HEADER = "Walk Shop welcomes you"
SIMPLE_ITEM = (120, 13)
SIMPLE_DESCRIPTION = (160, 45)
SIMPLE_PRICE = (92, 61)
SIMPLE_COST = (92, 77)
SIMPLE_STOCK = (92, 93)
SIMPLE_EXIT = (394, 183)
QUICK_ADD = (428, 312)
QUICK_ADD_ITEM = (109, 13)
QUICK_ADD_DESCRIPTION = (154, 43)
QUICK_ADD_PRICE = (89, 72)
WIZARD_FULL_EDIT = (35, 15)
PRODUCT_EDIT = (626, 303)  # below its menu bar, cut to the part that is always shown
PRODUCT_EDIT_ITEM = (103, 13)
PRODUCT_EDIT_DESCRIPTION = (143, 43)
PRODUCT_EDIT_STOCK = (77, 130)
PRODUCT_EDIT_SELL_AS = (83, 160)
PRODUCT_EDIT_PRICE = (77, 243)
PRODUCT_EDIT_SAVE = (586, 286)
PRODUCT_EDIT_EXIT = (520, 286)
# The tabs' groups are moved into the tab control as the window opens.
PRODUCT_EDIT_DATA_TAB = (372, 11)
PRODUCT_EDIT_OPTIONS_TAB = (419, 11)
PRODUCT_EDIT_ORDERING_TAB = (466, 11)
PRODUCT_EDIT_DEPARTMENT = (453, 31)
PRODUCT_EDIT_CATEGORY = (453, 46)
PRODUCT_EDIT_QTY_PROMPT = (385, 71)
PRODUCT_EDIT_ORDER_POINT = (441, 30)
PRODUCT_EDIT_SUPPLIER = (517, 51)
CUSTOMER_EDIT_NAME = (138, 13)
CUSTOMER_EDIT_DEBT_LIMIT = (323, 48)
CUSTOMER_EDIT_TERMS = (354, 77)
CUSTOMER_EDIT_OK = (333, 270)
CUSTOMERS = (340, 254)  # below its menu bar
CUSTOMERS_NEW = (22, 16)
ITEM_FUNCTIONS = (370, 209)
ITEM_FUNCTIONS_DISCOUNT = (113, 85)
RETURNS = (500, 262)
RETURNS_INVOICE = (79, 15)
RETURNS_FIRST_ROW = (60, 46)  # in the list's 12-point font the rows are 14 units apart
RETURNS_ROW = 14
RETURNS_OK = (408, 244)
RETURN_REASON = (284, 124)
RETURN_REASON_RESTOCK = (53, 32)  # "Does Not Want", back into stock
HISTORY = (420, 232)
HISTORY_SALES = (57, 60)
HISTORY_OK = (337, 217)

REGISTER_ITEM_TOOLS = (386, 51)
REGISTER_FIND = (25, 88)         # the function button below Next: Find by default
REGISTER_FAVORITES = (25, 133)   # the one below it: Favorites by default
REGISTER_CUSTOMER = (126, 314)   # F4
REGISTER_RETURN = (330, 314)     # F8
FAVORITES = (538, 83)
FAVORITES_FIRST = (31, 41)
FAVORITES_TITLE = r"Favorites .*"
FAVORITE_PRODUCTS_AT = 1658  # Retail.pos: two sets of eight product numbers
FIND_ITEM = (400, 290)
FIND_ITEM_ADVANCED = (37, 254)

# The products the walk adds at the register by Quick Add: item number, description, price.
BREAD = ("WALK-1", "Walk bread", "12.50")
MILK = ("WALK-2", "Walk milk", "4.00")
CAKE = ("WALK-3", "Walk cake", "7.00")
CASH_GIVEN = "100"
# The lists the simple editor makes, and its product: item number, description, price, cost,
# stock. The product sold by weight, made in the full editor with the same lists and a stock
# below its order point; the gift card product with "Gift Card" as its sell mode.
RYE = ("RYE-1", "Rye bread", "24.00", "10.00", "12")
CHEESE = ("CHEESE-1", "Cheese", "89.00", "20", "25")  # item, description, price, stock, order point
CHEESE_WEIGHT = "125"  # 1.25 on the pad
GIFT = ("WALK-GC", "Walk gift card", "20.00")
GIFT_SELL_AS_DOWNS = 9  # "Gift Card" is the tenth sell mode
CARD_NUMBER = "WALKCARD0001"
GIFT_CASH_GIVEN = "20"
SECOND_SALE_BREADS = 2
LINE_DISCOUNT = "10"
SPLIT_CASH = "5000"  # 50.00 of the split in cash, the rest by card
# The jobs and employees: job name, pay, overtime; screen name, password, job row.
JOBS = [("Kasse", "12.50", "18.75"), ("Lager", "11.00", "16.50")]
EMPLOYEES = [("Ann", "11", 0), ("Bo", "22", 1)]
WALK_CUSTOMER = "Walk Kunde"
CUSTOMER_DEBT_LIMIT = "1000"
NET_30 = 1  # the second of a fresh store's payment terms


# ---- The Settings Starter ----

def starter_steps(day):
    walk, desk = day.walk, day.desk

    def starter_shows():
        day.state["starter"] = day.window(r"Settings Starter", timeout=60)
        day.state["main"] = day.window(MAIN_TITLE, timeout=60)
        measure_scale(day, day.state["starter"], STARTER)
        day.shot("starter")
    walk.step("the settings starter shows over the main window", starter_shows)

    def idle_with_modal():
        share = day.program.cpu_share(2.0)
        if share >= 0.10:
            raise WalkFailure(f"{share:.0%} of a core with the starter open")
        return f"{share:.1%} of a core"
    walk.step("idle with a modal window", idle_with_modal, blocking=False)

    def receipt_printer_to_pdf():
        click(day.state["starter"], STARTER_PRINTER, STARTER)
        # Without a CUPS default printer the program first says that none is chosen.
        day.answer(timeout=3)
        chooser = day.window(r"Print")
        chooser.key("ctrl+a")
        chooser.type(day.receipt)
        day.shot("print-to-pdf")
        chooser.key("Return")
        setup = day.window(r"Printer Setup")
        setup.key("Return")
        # Equipment Settings finds the receipt printer: no message that none is chosen, and its
        # first row's font list shows the slot's stored face.
        equipment = day.window(r"Equipment Settings")
        day.quiet("Equipment Settings of the chosen printer", shot="equipment-message", timeout=1)
        day.shot("equipment-settings")
        equipment.key("Return")
        desk.wait_closed(equipment)
        with open(os.path.join(day.program.folder, "LocalFileNames.plf"), "rb") as handle:
            if day.receipt.encode() not in handle.read():
                raise WalkFailure("the register's settings do not name the PDF as a printer")
    walk.step("the receipt printer set to a PDF file", receipt_printer_to_pdf)

    def receipt_messages():
        messages = day.window(r"Receipt Messages")
        messages.key("ctrl+a")  # the receipt header's default text
        messages.type(RECEIPT_HEADER)
        day.shot("receipt-messages")
        click(messages, MESSAGES_OK, MESSAGES)
        desk.wait_closed(messages)
        with open(day.data("Retail.pos"), "rb") as handle:
            if RECEIPT_HEADER.encode() not in handle.read():
                raise WalkFailure("Retail.pos does not hold the receipt header typed")
    walk.step("the starter's Printer step ends in Receipt Messages, which stores the receipt header",
              receipt_messages)

    def general_settings_save():
        click(day.state["starter"], STARTER_GENERAL, STARTER)
        general = day.window(r"General Settings")
        day.shot("general-settings")
        click(general, GENERAL_OK, GENERAL)
        if day.answer(timeout=2, shot="general-settings-refused"):
            click(general, GENERAL_CANCEL, GENERAL)
            desk.wait_closed(general)
            raise WalkFailure("OK on the fresh install's General Settings was answered with a message")
        desk.wait_closed(general)
    walk.step("General Settings saves", general_settings_save, blocking=False)

    def starter_opens(point, name):
        def action():
            before = desk.windows()
            click(day.state["starter"], point, STARTER)
            window = day.new_window(before)
            day.shot(name.lower().replace(" ", "-"))
            window.key("Escape")
            desk.wait_closed(window)
            return window.title
        return action
    walk.step("the starter's Product Control opens the Products window",
              starter_opens(STARTER_PRODUCT_CONTROL, "Product Control"))
    walk.step("the starter's Pay Types opens the payment methods", starter_opens(STARTER_PAY_TYPES, "Pay Types"))

    def jobs_made():
        before = desk.windows()
        click(day.state["starter"], STARTER_JOBS, STARTER)
        jobs = day.new_window(before)
        for name, pay, overtime in JOBS:
            for point, text in ((JOB_NAME, name), (JOB_PAY, pay), (JOB_OVERTIME, overtime)):
                click(jobs, point, JOB_TEMPLATES)
                jobs.key("ctrl+a")
                jobs.type(text)
            click(jobs, JOB_SAVE, JOB_TEMPLATES)
            desk.settle()
        day.shot("job-templates")
        click(jobs, JOB_OK, JOB_TEMPLATES)
        desk.wait_closed(jobs)
        stored = [(j["name"], j["pay"], j["overtime"]) for j in day.records().job]
        wanted = [(name, float(pay), float(overtime)) for name, pay, overtime in JOBS]
        if stored != wanted:
            raise WalkFailure(f"the job templates are {stored}, not {wanted}")
        return ", ".join(f"{name} {pay}/{overtime}" for name, pay, overtime in JOBS) + f" in \"{jobs.title}\""
    walk.step("the starter's Jobs makes two jobs", jobs_made)

    def employees_added():
        for n, (name, password, job_row) in enumerate(EMPLOYEES):
            before = desk.windows()
            click(day.state["starter"], STARTER_EMPLOYEES, STARTER)
            employee = day.new_window(before)
            if n == 0:
                day.shot("employee-window")
            else:
                click(employee, EMPLOYEE_NEW, EMPLOYEE)
                desk.settle()
                click(employee, EMPLOYEE_NAME, EMPLOYEE)
            # The screen name has the focus; the password box is the next stop.
            employee.type(name)
            employee.key("Tab")
            employee.type(password)
            # OK asks for a job first, then shows Employee Jobs.
            employee.key("Return")
            day.answer(timeout=5)
            jobs = day.window(r"Employee Jobs")
            click(jobs, (EMPLOYEE_JOBS_TEMPLATE[0], EMPLOYEE_JOBS_TEMPLATE[1] + job_row * EMPLOYEE_JOBS_ROW),
                  EMPLOYEE_JOBS)
            desk.settle()
            click(jobs, EMPLOYEE_JOBS_SAVE, EMPLOYEE_JOBS)
            desk.settle()
            day.shot(f"employee-jobs-{name.lower()}")
            click(jobs, EMPLOYEE_JOBS_DONE, EMPLOYEE_JOBS)
            desk.wait_closed(jobs)
            desk.wait_closed(employee, timeout=10)
        records = day.records()
        job_ids = [j["id"] for j in records.job]
        stored = [(e["id"], e["name"], e["job"], e["status"]) for e in records.employee]
        wanted = [(n + 1, name, job_ids[row], 2) for n, (name, _, row) in enumerate(EMPLOYEES)]
        if stored != wanted:
            raise WalkFailure(f"the employee table holds {stored}, not {wanted}")
        return ", ".join(f"{name} (id {n + 1}) as {JOBS[row][0]}" for n, (name, _, row) in enumerate(EMPLOYEES))
    walk.step("the starter's Employees adds two employees with their jobs and passwords", employees_added)

    simple_editor_steps(day)

    def starter_ok():
        click(day.state["starter"], STARTER_OK, STARTER)
        desk.wait_closed(day.state["starter"])
    walk.step("the starter's OK", starter_ok)


# ---- Products with their lists ----

def simple_editor_steps(day):
    walk, desk = day.walk, day.desk
    state = day.state

    def lists_made():
        before = desk.windows()
        click(state["starter"], STARTER_ADD_PRODUCTS, STARTER)
        state["simple"] = day.new_window(before)
        make_lookup_names(day, state["simple"], simple_list_points(day))
        return f"{DEPARTMENT}, {CATEGORY} and {SUPPLIER_NAME} from \"{state['simple'].title}\""
    walk.step("the simple editor's lists get a department, a category and a supplier", lists_made)

    simple_editor_picks(day, lambda: state["simple"], (SIMPLE_ITEM, SIMPLE_DESCRIPTION, SIMPLE_PRICE, SIMPLE_COST,
                                                      SIMPLE_STOCK), RYE)

    def saved():
        product = check_lists_kept(day, RYE[0])
        if (product["description"], product["price"], product["stock"]) != (RYE[1], float(RYE[2]), float(RYE[4])):
            raise WalkFailure(f"{RYE[0]} is stored as {product}")
        click(state["simple"], SIMPLE_EXIT, SIMPLE_EDIT)
        desk.wait_closed(state["simple"])
        day.quiet("leaving the simple editor")
        return f"{RYE[0]} {RYE[1]} at {RYE[2]}, {RYE[4]} in stock"
    walk.step("the simple editor stores its product with its lists", saved)


def product_control(day):
    """Products > Product Control from the register's menu, and New Product there."""
    before = day.desk.windows()
    menu_command(day.desk, day.register, 1)
    products = day.new_window(before)
    click_below_menu(products, PRODUCTS_NEW, PRODUCTS, day.scale)
    wizard = day.new_window({**before, products.id: products.title})
    return before, products, wizard


def full_edit(day, before, products, wizard):
    wizard.click_template(*WIZARD_FULL_EDIT, *WIZARD)
    return day.new_window({**before, products.id: products.title, wizard.id: wizard.title})


def full_editor_steps(day):
    """The product sold by weight: made in the full editor from the register's Products window,
    its lists picked by mouse, Qty Prompt ticked, an order point above its stock."""
    walk, desk, state = day.walk, day.desk, day.state

    def tab(point):
        click_below_menu(state["edit"], point, PRODUCT_EDIT, day.scale)
        desk.settle()

    def opened():
        before, products, wizard = product_control(day)
        state["products"], state["wizard"] = products, wizard
        edit = state["edit"] = full_edit(day, before, products, wizard)
        for point, text in ((PRODUCT_EDIT_ITEM, CHEESE[0]), (PRODUCT_EDIT_DESCRIPTION, CHEESE[1]),
                            (PRODUCT_EDIT_STOCK, CHEESE[3]), (PRODUCT_EDIT_PRICE, CHEESE[2])):
            click_below_menu(edit, point, PRODUCT_EDIT, day.scale)
            edit.key("ctrl+a")
            edit.type(text)
        tab(PRODUCT_EDIT_OPTIONS_TAB)
        click_below_menu(edit, PRODUCT_EDIT_QTY_PROMPT, PRODUCT_EDIT, day.scale)
        # "Enter a optional message in Prompt Msg field"
        if not day.answer(timeout=5, shot="qty-prompt-message"):
            raise WalkFailure("ticking Qty Prompt said nothing about the prompt message")
        tab(PRODUCT_EDIT_ORDERING_TAB)
        click_below_menu(edit, PRODUCT_EDIT_ORDER_POINT, PRODUCT_EDIT, day.scale)
        edit.key("ctrl+a")
        edit.type(CHEESE[4])
        return f"\"{edit.title}\" over \"{products.title}\""
    walk.step("the full editor opens from the register's Products window", opened)

    def pick(by_mouse):
        edit = state["edit"]
        tab(PRODUCT_EDIT_DATA_TAB)
        for point, name in ((PRODUCT_EDIT_DEPARTMENT, DEPARTMENT), (PRODUCT_EDIT_CATEGORY, CATEGORY)):
            pick_list(day, edit, units_below_menu(edit, point, PRODUCT_EDIT, day.scale), name, by_mouse)
        day.shot("full-editor-data")
        tab(PRODUCT_EDIT_ORDERING_TAB)
        pick_list(day, edit, units_below_menu(edit, PRODUCT_EDIT_SUPPLIER, PRODUCT_EDIT, day.scale), SUPPLIER_NAME,
                  by_mouse)
        day.shot("full-editor-ordering")
        click_below_menu(edit, PRODUCT_EDIT_SAVE, PRODUCT_EDIT, day.scale)
        return answer_save(day, "full-editor-save", CHEESE[0])

    def picked_by_mouse():
        if not pick(True):
            raise WalkFailure("the picks left the lists blank: saving asked for a department and a category")
        product = check_lists_kept(day, CHEESE[0])
        return f"{CHEESE[0]} stored with {product['department']}, {product['category']}, {product['supplier']}"

    def by_keys():
        if not pick(False):
            raise WalkFailure("the full editor did not save its product")
        check_lists_kept(day, CHEESE[0])
    walk.step("the full editor's department, category and supplier picked by mouse", picked_by_mouse,
              blocking=False, fallback=by_keys)

    def stored():
        product = check_lists_kept(day, CHEESE[0])
        wanted = (CHEESE[1], float(CHEESE[2]), float(CHEESE[3]), float(CHEESE[4]))
        got = (product["description"], product["price"], product["stock"], product["order_point"])
        if got != wanted or not product["options2"] & 0x40:
            raise WalkFailure(f"{CHEESE[0]} is stored as {product}")
        edit = state["edit"]
        click_below_menu(edit, PRODUCT_EDIT_EXIT, PRODUCT_EDIT, day.scale)
        day.answer(timeout=2)
        desk.wait_closed(edit)
        return f"{CHEESE[0]} with Qty Prompt, {CHEESE[3]} in stock below its order point {CHEESE[4]}"
    walk.step("the full editor stores the product sold by weight", stored)

    def gift_card_product():
        products, wizard = state["products"], state["wizard"]
        edit = full_edit(day, desk.windows(), products, wizard)
        for point, text in ((PRODUCT_EDIT_ITEM, GIFT[0]), (PRODUCT_EDIT_DESCRIPTION, GIFT[1]),
                            (PRODUCT_EDIT_PRICE, GIFT[2])):
            click_below_menu(edit, point, PRODUCT_EDIT, day.scale)
            edit.key("ctrl+a")
            edit.type(text)
        click_below_menu(edit, PRODUCT_EDIT_SELL_AS, PRODUCT_EDIT, day.scale)
        desk.settle()
        edit.key(*(["Down"] * GIFT_SELL_AS_DOWNS), "Return")
        desk.settle()
        day.shot("gift-card-product")
        click_below_menu(edit, PRODUCT_EDIT_SAVE, PRODUCT_EDIT, day.scale)
        # Without a department and a category the product has no key on the register's
        # panels: the cashier types its code, so it is saved anyway (Yes).
        if not day.answer(timeout=5, shot="gift-card-product-message"):
            raise WalkFailure("saving a product without a department was not asked about")
        if not day.answer(timeout=5, shot="gift-card-product-saved"):
            raise WalkFailure("the gift card product's save was not confirmed")
        desk.settle()
        click_below_menu(edit, PRODUCT_EDIT_EXIT, PRODUCT_EDIT, day.scale)
        day.answer(timeout=2, shot="gift-card-product-exit")
        desk.wait_closed(edit)
        wizard.click_template(*WIZARD_DONE, *WIZARD)
        desk.wait_closed(wizard)
        day.shot("gift-card-listed")
        products.key("Escape")
        desk.wait_closed(products)
        product = day.records().product_named(GIFT[0])
        if product["price"] != float(GIFT[2]):
            raise WalkFailure(f"the gift card product is stored as {product}")
        return f"{edit.title} over {products.title}"
    walk.step("a gift card product made in the Products window", gift_card_product)


# ---- Customers ----

def customer_with_terms(day):
    """Customers > Customer Control from the register's menu (the fourth menu's first item);
    New there; the name typed, a debt limit and the terms NET 30 picked from their list on the
    editor's Settings page; OK."""
    desk = day.desk
    register = day.open_register()
    before = desk.windows()
    menu_command(desk, register, 3)
    customers = day.new_window(before)
    if "Customers" not in customers.title and "Kunder" not in customers.title:
        raise WalkFailure(f"Customer Control opened \"{customers.title}\"")
    day.shot("customers")
    click_below_menu(customers, CUSTOMERS_NEW, CUSTOMERS, day.scale)
    editor = day.new_window({**before, customers.id: customers.title})
    scale = day.scale
    editor.click(CUSTOMER_EDIT_NAME[0] * scale["x"], CUSTOMER_EDIT_NAME[1] * scale["y"])
    editor.key("ctrl+a")
    editor.type(WALK_CUSTOMER)
    editor.click(CUSTOMER_EDIT_DEBT_LIMIT[0] * scale["x"], CUSTOMER_EDIT_DEBT_LIMIT[1] * scale["y"])
    editor.key("ctrl+a")
    editor.type(CUSTOMER_DEBT_LIMIT)
    pick_from_list(desk, editor, (CUSTOMER_EDIT_TERMS[0] * scale["x"], CUSTOMER_EDIT_TERMS[1] * scale["y"]),
                   NET_30, 2, day.program)
    day.shot("customer-new")
    editor.click(CUSTOMER_EDIT_OK[0] * scale["x"], CUSTOMER_EDIT_OK[1] * scale["y"])
    desk.wait_closed(editor)
    day.quiet("saving the new customer", shot="customer-new-message")
    day.shot("customer-listed")
    customers.key("Escape")
    desk.wait_closed(customers)
    day.quiet("closing Customer Control")
    customer = day.records().customer_named(WALK_CUSTOMER)
    if (customer["terms"], customer["debt_limit"]) != (NET_30, float(CUSTOMER_DEBT_LIMIT)):
        raise WalkFailure(f"the customer is stored as {customer}")
    return f"{WALK_CUSTOMER} stored as customer {customer['id']} on NET 30 with a limit of {CUSTOMER_DEBT_LIMIT}"


# ---- The register ----

def quick_add(day, product, shot=None):
    register = day.register
    register.key("F9")
    form = day.window(r"Add New Product")
    for point, text in ((QUICK_ADD_ITEM, product[0]), (QUICK_ADD_DESCRIPTION, product[1]),
                        (QUICK_ADD_PRICE, product[2])):
        click(form, point, QUICK_ADD)
        form.key("ctrl+a")
        form.type(text)
    if shot:
        day.shot(shot)
    form.key("F4")
    day.desk.wait_closed(form)
    day.quiet(f"adding {product[0]}", timeout=1)


def advanced_finder(day):
    """The register's Find button opens Find Product, whose Advanced opens Find Product Advanced;
    both are left by Esc, so nothing is added to the sale."""
    register = day.register
    register.activate()
    day.desk.settle()
    register_click(register, REGISTER_FIND)
    find = day.window(r"Find Product")
    click(find, FIND_ITEM_ADVANCED, FIND_ITEM)
    advanced = day.window(r"Find Product Advanced")
    day.shot("find-advanced")
    advanced.key("Escape")
    day.desk.wait_closed(advanced)
    find.key("Escape")
    day.desk.wait_closed(find)


def receipt_text(day, name):
    return day.pdf(day.receipt, name)


def first_sale_steps(day):
    """Quick Add, the code typed, a quantity changed, a line deleted, a product by its button
    with a line discount, Find; then cash above the total and the change due."""
    walk, desk, state = day.walk, day.desk, day.state

    def opened():
        click(state["main"], MAIN_SALES, MAIN)
        register = day.open_register()
        if desk.find(r"Tillora") or day.answer(timeout=3):
            raise WalkFailure("the register opened with a message")
        day.shot("register")
        state["caption"] = register.title
    walk.step("the Sales button opens the register", opened)

    walk.step("register fills the screen",
              lambda: check_register_fills(desk, day.register, day.out, "register-1280x1024.png"), blocking=False)

    def idle_register():
        share = day.program.cpu_share(2.0)
        if share >= 0.10:
            raise WalkFailure(f"{share:.0%} of a core with the register waiting for the cashier")
        return f"{share:.1%} of a core"
    walk.step("idle with the register open", idle_register)

    walk.step("Quick Add by F9", lambda: quick_add(day, BREAD, "quick-add"))

    def code_typed():
        type_code(day, BREAD[0])
        day.shot("code-typed")
    walk.step("the code typed", code_typed)

    walk.step("a second product by Quick Add", lambda: quick_add(day, MILK))

    def quantity_changed():
        # Keypad + with an empty entry box: one more of the selected line, twice.
        day.register.key("KP_Add", "KP_Add")
        desk.settle()
        day.shot("quantity-changed")
    walk.step("a quantity changed", quantity_changed)

    def line_deleted():
        quick_add(day, CAKE)
        day.register.key("Delete")
        if not day.answer(timeout=5):
            raise WalkFailure("Delete did not ask \"Delete this item?\"")
        desk.settle()
        day.shot("line-deleted")
    walk.step("a line deleted", line_deleted)

    def by_button():
        product_button(day, 0)
        day.quiet(f"the button of {RYE[0]}", timeout=1)
        day.shot("product-button")
    walk.step("a product rung up by its button at the register", by_button)

    def line_discount():
        # Item Tools on the line just added (it is the selected one), then its discount.
        before = desk.windows()
        register_click(day.register, REGISTER_ITEM_TOOLS)
        tools = day.new_window(before)
        untitled = desk.windows(untitled=True)
        click(tools, ITEM_FUNCTIONS_DISCOUNT, ITEM_FUNCTIONS)
        pad = wait_untitled(desk, untitled, day.program)
        pad.type(LINE_DISCOUNT)
        pad.key("Return")
        desk.wait_closed(pad, untitled=True)
        desk.wait_closed(tools)
        desk.settle()
        day.shot("line-discount")
        return f"{LINE_DISCOUNT}% by \"{pad.title}\" from \"{tools.title}\""
    walk.step("a line discount from Item Tools", line_discount)

    walk.step("Find, then Advanced, lists the products", lambda: advanced_finder(day), blocking=False)

    def finish_in_cash():
        finish(day, PAY_METHOD_CASH)
        day.shot("pay-method")
        pad = day.window(r"Enter cash tendered.*")
        pad.type(CASH_GIVEN)
        day.shot("cash-tendered")
        pad.key("Return")
        change = day.window(r"Change|Retur", timeout=30)
        day.shot("change-due")
        # The change window is modal over the register: the program sleeps while it waits.
        share = day.program.cpu_share(2.0)
        if share >= 0.10:
            raise WalkFailure(f"{share:.0%} of a core with the change window open")
        click(change, CHANGE_OK, CHANGE)
        desk.wait_closed(change)
        return f"{share:.1%} of a core with the change window open"
    walk.step("F12, cash above the total, the change due shown", finish_in_cash)

    def receipt_printed():
        text = receipt_text(day, "receipt")
        state["receipt"] = text
        for wanted in (RECEIPT_HEADER, BREAD[1], MILK[1], RYE[1]):
            if wanted not in text:
                raise WalkFailure(f"the receipt lacks \"{wanted}\" (receipt.txt)")
        if CAKE[1] in text:
            raise WalkFailure(f"the receipt shows the deleted line \"{CAKE[1]}\" (receipt.txt)")
        discounted = f"{float(RYE[2]) * (100 - float(LINE_DISCOUNT)) / 100:,.2f}"
        if discounted not in text:
            raise WalkFailure(f"the receipt does not show {RYE[1]} discounted to {discounted}")
        return f"{RYE[1]} at {discounted} after {LINE_DISCOUNT}%"
    walk.step("the receipt printed to the PDF, the discounted line with it", receipt_printed)

    def register_moves_on():
        register = day.open_register()
        if register.title == state["caption"]:
            raise WalkFailure(f"the caption stays \"{register.title}\" after the sale")
        return register.title
    walk.step("the caption follows the next sale", register_moves_on, blocking=False)


def gift_card_steps(day):
    walk, desk, state = day.walk, day.desk, day.state

    def gift_card_sold():
        register = day.open_register()
        type_code(day, GIFT[0])
        finish(day, PAY_METHOD_CASH, receipt=False)
        pad = day.window(r"Enter cash tendered.*")
        pad.type(CASH_GIVEN)
        pad.key("Return")
        # The card's number is asked as the sale is finished.
        ask = day.window(r"Enter Gift Card to Purchase", timeout=30)
        ask.type(CARD_NUMBER)
        day.shot("gift-card-number")
        ask.key("Return")
        desk.wait_closed(ask)
        close_change(day)
        day.quiet("selling the gift card", shot="gift-card-sold-message")
        return register.title
    walk.step("a gift card sold and its number given", gift_card_sold)

    def favourite_rung_up():
        # Shift-click on an empty favourite picks its product in Find Product; a plain click
        # then rings it up. The favourite is kept for every register of the store.
        register = day.open_register()
        register_click(register, REGISTER_FAVORITES)
        favorites = day.window(FAVORITES_TITLE)
        fw, fh = favorites.size()
        x, y = FAVORITES_FIRST[0] * fw / FAVORITES[0], FAVORITES_FIRST[1] * fh / FAVORITES[1]

        def pick_by_shift_click():
            favorites.activate()
            desk.xdotool("mousemove", "--window", favorites.id, str(int(x)), str(int(y)))
            desk.xdotool("keydown", "shift")
            desk.xdotool("click", "1")
            desk.xdotool("keyup", "shift")
            find = day.window(r"Find Product")
            find.type(BREAD[0])
            desk.settle()
            find.key("Return")
            desk.wait_closed(find)
            desk.settle()
        pick_by_shift_click()
        day.shot("favourite-set")
        # On a slot that holds a product only Shift opens the finder; a plain click rings it up.
        pick_by_shift_click()
        with open(day.data("Retail.pos"), "rb") as handle:
            head = handle.read()
        number = struct.unpack_from("<H", head, FAVORITE_PRODUCTS_AT)[0]
        if number == 0:
            raise WalkFailure("the favourite picked in Find Product is not stored")
        click(favorites, FAVORITES_FIRST, FAVORITES)
        desk.wait_closed(favorites)
        day.quiet("ringing up the favourite", shot="favourite-message", timeout=1)
        day.shot("favourite-rung-up")
        return f"product {number} on the first favourite"
    walk.step("a favourite set by Shift-click and rung up by a click", favourite_rung_up)

    def gift_card_pays_part():
        day.open_register()
        # One bread came from the favourite.
        type_code(day, BREAD[0], SECOND_SALE_BREADS - 1)
        finish(day, PAY_METHOD_GIFT_CARD, receipt=False)
        ask = day.window(r"Enter Payment Gift Card")
        ask.type(CARD_NUMBER)
        day.shot("gift-card-payment-number")
        ask.key("Return")
        desk.wait_closed(ask)
        day.quiet("the gift card payment", shot="gift-card-payment-message")
        # The card paid what it held; the rest is still due, in cash.
        pay = day.window(PAY_METHOD_TITLE)
        day.shot("gift-card-rest-due")
        click(pay, PAY_METHOD_CASH, PAY_METHOD)
        pad = day.window(r"Enter cash tendered.*")
        pad.type(GIFT_CASH_GIVEN)
        pad.key("Return")
        close_change(day)
    walk.step("a second sale paid in part by the gift card, the rest in cash", gift_card_pays_part)


def customer_on_sale(day):
    """F4 at the register, the customer's name typed in Select Customer and its row clicked:
    Select Customer opens the customer's editor first, and its OK puts the customer on the sale."""
    desk = day.desk
    register = day.open_register()
    before = desk.windows()
    register_click(register, REGISTER_CUSTOMER)
    find = day.new_window(before)
    find.type(WALK_CUSTOMER.split()[0])
    desk.settle()
    click(find, CUSTOMER_FIND_FIRST, CUSTOMER_FIND)
    editor = day.window(r"Redig.*|Edit.*")
    editor.click(CUSTOMER_EDIT_OK[0] * day.scale["x"], CUSTOMER_EDIT_OK[1] * day.scale["y"])
    desk.wait_closed(editor)
    desk.wait_closed(find)


def more_sales_steps(day):
    """By weight and split in cash and by card; on account; a return."""
    walk, desk, state = day.walk, day.desk, day.state

    def by_weight():
        day.open_register()
        untitled = desk.windows(untitled=True)
        product_button(day, 1)
        # The Qty Prompt pad, captioned with the product's prompt message, here none.
        pad = wait_untitled(desk, untitled, day.program)
        day.shot("qty-prompt-pad")
        pad_digits(desk, pad, CHEESE_WEIGHT)
        pad_click(pad, (295, 86))
        desk.wait_closed(pad, untitled=True)
        day.quiet(f"the weight of {CHEESE[0]}", timeout=1)
        product_button(day, 0)
        return f"the pad titled \"{pad.title}\""
    walk.step("a product sold by weight: its Qty Prompt pad takes the weight", by_weight)

    def split():
        finish(day, PAY_METHOD_SPLIT)
        part = day.window(r"(Saldo|Balance) .*")
        untitled = desk.windows(untitled=True)
        click(part, PAY_ADD_CASH, PAY_ADD)
        pad = wait_untitled(desk, untitled, day.program)
        pad_digits(desk, pad, SPLIT_CASH)
        pad_click(pad, (295, 86))
        desk.wait_closed(pad, untitled=True)
        desk.settle()
        rest = day.window(r"(Saldo|Balance) .*")
        untitled = desk.windows(untitled=True)
        click(rest, PAY_ADD_VISA, PAY_ADD)
        pad = wait_untitled(desk, untitled, day.program)
        day.shot("split-rest")
        pad_click(pad, PAD_EXACT)
        desk.wait_closed(pad, untitled=True)
        close_change(day)
        text = receipt_text(day, "receipt-split")
        records = day.records()
        sale = records.finished()[-1]
        payments = [(p["stored_type"], round(p["amount"], 2)) for p in sale["payments"]]
        cash = int(SPLIT_CASH) / 100
        wanted = [(1, cash), (6, round(sale["total"] - cash, 2))]
        if payments != wanted or not sale["paid"]:
            raise WalkFailure(f"the split sale's payments are {payments}, not {wanted}")
        weight = [i["qty"] for i in sale["items"] if i["code"] == CHEESE[0]]
        if weight != [int(CHEESE_WEIGHT) / 100]:
            raise WalkFailure(f"{CHEESE[0]} is sold by {weight}, not {int(CHEESE_WEIGHT) / 100}")
        for amount in (cash, wanted[1][1]):
            if f"{amount:,.2f}" not in text:
                raise WalkFailure(f"the split receipt does not show {amount:,.2f}")
        state["split"] = sale
        return f"invoice {sale['number']}: {sale['total']:.2f} as {cash:.2f} cash and {wanted[1][1]:.2f} by card"
    walk.step("split: part in cash, the rest by card", split)

    def on_account():
        day.open_register()
        product_button(day, 0)
        customer_on_sale(day)
        day.quiet("the customer put on the sale")
        finish(day, PAY_METHOD_TERMS)
        # "Would this customer like to make a payment?" No: all of it stays on the account.
        if not day.answer(keys=("alt+n",), timeout=5, shot="terms-payment-question"):
            raise WalkFailure("terms did not ask whether the customer makes a payment")
        close_change(day)
        records = day.records()
        sale = records.finished()[-1]
        customer = records.customer_named(WALK_CUSTOMER)
        if sale["paid"] or abs(sale["balance"] - sale["total"]) > 0.005 or sale["customer"] != customer["id"]:
            raise WalkFailure(f"the sale on account is stored as {sale}")
        if abs(customer["balance"] - sale["total"]) > 0.005:
            raise WalkFailure(f"{WALK_CUSTOMER} owes {customer['balance']:.2f}, not {sale['total']:.2f}")
        state["on account"] = sale
        return f"invoice {sale['number']}: {sale['total']:.2f} owed by {WALK_CUSTOMER}"
    walk.step("a sale on account for the customer with terms", on_account)

    def returned():
        register = day.open_register()
        stock = day.records().product_named(RYE[0])["stock"]
        first = day.records().finished()[0]
        before = desk.windows()
        register_click(register, REGISTER_RETURN)
        returns = day.new_window(before)
        click(returns, RETURNS_INVOICE, RETURNS)
        returns.type(str(first["number"]))
        returns.key("Tab")
        desk.settle()
        day.shot("return-with-receipt")
        row = [i["code"] for i in first["items"]].index(RYE[0])
        click(returns, (RETURNS_FIRST_ROW[0], RETURNS_FIRST_ROW[1] + RETURNS_ROW * row), RETURNS)
        reason = day.window(r"Return Reason")
        click(reason, RETURN_REASON_RESTOCK, RETURN_REASON)
        desk.wait_closed(reason)
        click(returns, RETURNS_OK, RETURNS)
        desk.wait_closed(returns)
        day.quiet("the return")
        finish(day, PAY_METHOD_CASH)
        close_change(day)
        text = receipt_text(day, "receipt-return")
        records = day.records()
        sale = records.finished()[-1]
        lines = [(i["code"], i["qty"], i["reason"]) for i in sale["items"]]
        if lines != [(RYE[0], -1, 1)] or sale["total"] >= 0:
            raise WalkFailure(f"the return is stored as {lines}, total {sale['total']:.2f}")
        back = records.product_named(RYE[0])["stock"]
        if back != stock + 1:
            raise WalkFailure(f"{RYE[0]}'s stock went from {stock:g} to {back:g}, not back up by the return")
        refund = f"{sale['total']:,.2f}"
        if RYE[1] not in text or refund not in text:
            raise WalkFailure(f"the refund receipt does not show {RYE[1]} and {refund}")
        return f"invoice {sale['number']}: {RYE[1]} back into stock, {refund} refunded in cash"
    walk.step("a return with its receipt, refunded in cash", returned)


def beside_the_register(day):
    """Low Inventory Check and the customer history used while the register is open: each
    takes clicks and closes by its own button, and the register goes on working after it."""
    walk, desk, state = day.walk, day.desk, day.state

    def register_works(what):
        # A code typed and its line deleted again: the register takes keys and asks.
        register = day.open_register()
        type_code(day, BREAD[0])
        register.key("Delete")
        if not day.answer(timeout=5):
            raise WalkFailure(f"after {what} the register did not take the code and Delete")

    def below_order_point(low):
        click(low, LOW_QTY_BELOW_POINT, LOW_QTY)
        desk.settle()
    low_inventory_step(day, below_order_point, CHEESE[1], lambda: register_works("Low Inventory Check"))

    def history():
        register = day.open_register()
        before = desk.windows()
        menu_command(desk, register, 3, downs=1)
        window = day.new_window(before)
        state["history"] = window
        # Empty sale: no customer; a click on its list takes the window.
        click(window, HISTORY_SALES, HISTORY)
        desk.settle()
        day.shot("customer-history")
        # The customer put on the sale: the window follows it.
        customer_on_sale(day)
        deadline = time.monotonic() + 10
        while WALK_CUSTOMER.upper() not in window.title.upper() and time.monotonic() < deadline:
            window.title = desk.windows().get(window.id, "")
            desk.settle()
        if WALK_CUSTOMER.upper() not in window.title.upper():
            raise WalkFailure(f"the history window stays \"{window.title}\" with the customer on the sale")
        day.shot("customer-history-follows")
        click(window, HISTORY_OK, HISTORY)
        desk.wait_closed(window)
        register_works("the customer history")
        return f"\"{window.title}\""

    def minimise_history():
        minimise(day, state.get("history"))
        for title in (r"Select Customer", r"Redig.*|Edit.*"):
            stray = desk.find(title)
            if stray:
                stray.key("Escape")
                desk.wait_closed(stray)
        register_works("the customer history")
    walk.step("the customer history beside the register takes a click, follows the sale and closes", history,
              blocking=False, fallback=minimise_history)


def stored_day(day):
    """The day's sales as stored: the first sale as its receipt showed it, the gift card and the
    second sale's payments."""
    walk, state = day.walk, day.state

    def sale_stored():
        records = day.records()
        state["records"] = records
        finished = records.finished()
        if len(finished) < 3:
            raise WalkFailure(f"{len(finished)} finished sales stored (records.txt)")
        sale = finished[0]
        quantities = {}
        for item in sale["items"]:
            quantities[item["code"]] = quantities.get(item["code"], 0) + item["qty"]
        if quantities != {BREAD[0]: 2, MILK[0]: 3, RYE[0]: 1}:
            raise WalkFailure(f"the stored lines are {quantities} (records.txt)")
        rye = [i for i in sale["items"] if i["code"] == RYE[0]][0]
        if rye["discount"] != float(LINE_DISCOUNT):
            raise WalkFailure(f"{RYE[0]}'s line discount is stored as {rye['discount']}")
        if not sale["paid"] or abs(sale["tendered"] - float(CASH_GIVEN)) > 0.005:
            raise WalkFailure(f"the stored payment is {sale} (records.txt)")
        change = round(float(CASH_GIVEN) - sale["total"], 2)
        if change < 0.01 or abs(sale["change"] - change) > 0.005:
            raise WalkFailure(f"the stored change is {sale['change']:.2f}, not {change:.2f} (records.txt)")
        text = state.get("receipt", "")
        for amount in (sale["total"], change):
            if f"{amount:,.2f}" not in text:
                raise WalkFailure(f"the receipt does not show {amount:,.2f} (receipt.txt)")
        return f"invoice {sale['number']}: total {sale['total']:.2f}, cash {CASH_GIVEN}, change {change:.2f}"
    walk.step("the first sale stored finished, as the receipt shows it", sale_stored)

    def gift_card_stored():
        records = state["records"]
        finished = records.finished()
        sold, second = finished[1], finished[2]
        load = float(GIFT[2])
        lines = [(i["code"], i["qty"], i["price"], i["kind"]) for i in sold["items"]]
        if lines != [(GIFT[0], 1, load, 9)]:
            raise WalkFailure(f"the gift card sale holds {lines} (records.txt)")
        if len(records.giftcard) != 1:
            raise WalkFailure(f"{len(records.giftcard)} gift cards stored (records.txt)")
        card = records.giftcard[0]
        total = round(second["total"], 2)  # with the tax of the shop's default tax code
        paid_by_card = min(load, total)
        if (card["number"], card["invoice"]) != (CARD_NUMBER, sold["number"]):
            raise WalkFailure(f"the card is {card}, not {CARD_NUMBER} of invoice {sold['number']} (records.txt)")
        if abs(card["price"] - load) > 0.005 or abs(card["balance"] - (load - paid_by_card)) > 0.005:
            raise WalkFailure(f"the card holds {card['balance']:.2f} of {card['price']:.2f}, not "
                              f"{load - paid_by_card:.2f} of {load:.2f} (records.txt)")
        breads = [(i["code"], i["qty"]) for i in second["items"]]
        if breads != [(BREAD[0], 1)] * SECOND_SALE_BREADS and breads != [(BREAD[0], SECOND_SALE_BREADS)]:
            raise WalkFailure(f"the second sale holds {breads} (records.txt)")
        if total <= load or not second["paid"]:
            raise WalkFailure(f"the second sale is {second}, not paid or not above the card's {load:.2f}")
        payments = [(p["type"], p["stored_type"], round(p["amount"], 2), p["note"]) for p in second["payments"]]
        cash = round(total - paid_by_card, 2)
        wanted = [(13, 13, paid_by_card, CARD_NUMBER), (1, 1, cash, "")]
        if payments != wanted:
            raise WalkFailure(f"the second sale's payments are {payments}, not {wanted} (records.txt)")
        change = round(float(GIFT_CASH_GIVEN) - cash, 2)
        cash_slot = second["payments"][1]
        if abs(cash_slot["tendered"] - float(GIFT_CASH_GIVEN)) > 0.005 or abs(cash_slot["change"] - change) > 0.005:
            raise WalkFailure(f"the cash slot is {cash_slot}, not {GIFT_CASH_GIVEN} with {change:.2f} back")
        return (f"card {CARD_NUMBER} loaded {load:.2f} by invoice {sold['number']}, holds {card['balance']:.2f}; "
                f"invoice {second['number']}: total {total:.2f}, gift card {paid_by_card:.2f}, cash {cash:.2f}")
    walk.step("the gift card and the second sale's payments stored", gift_card_stored)


# ---- The time clock ----

def clock_in(day):
    def action():
        day.state["password"] = EMPLOYEES[0][1]
        clock, punches = back_office.clock_punch(day, "time-clock-in", EMPLOYEES[0][1])
        clock.key("Escape")
        day.desk.wait_closed(clock, untitled=True)
        job = day.records().job[0]
        wanted = (1, 1, job["pay"], job["overtime"])
        got = [(p["open"], p["employee"], p["pay"], p["overtime"]) for p in punches]
        if got != [wanted]:
            raise WalkFailure(f"the time-card log holds {got}, not one open punch {wanted}")
        return f"punch 0 open for {EMPLOYEES[0][0]} at {job['pay']:.2f} / {job['overtime']:.2f}"
    day.walk.step("clocking in by password at the time clock", action)


def manager_control(day):
    """The Manager button opens the dashboard; its menu's Tools > Gift Cards (the menu's
    second-to-last entry) opens the gift card list, which the main window runs. Opening the
    dashboard on register 1 keeps today's figures in TTrack.txt."""
    desk = day.desk
    click(day.state["main"], MAIN_MANAGER, MAIN)
    # The wait lets the first refresh come, 100 ms after the window shows.
    manager = day.window(r"Manager Control")
    day.shot("manager-control")
    with open(day.data("TTrack.txt"), "rb") as handle:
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
    cards = day.window(r"Gift Cards|Gavekort")
    day.shot("manager-gift-cards")
    cards.key("Escape")
    desk.wait_closed(cards)
    manager.activate()
    desk.settle()
    manager.key("Escape")
    desk.wait_closed(manager)
    day.quiet("closing Manager Control", shot="manager-message")
    return f"\"{manager.title}\" kept {track.splitlines()[0].decode()}; Tools > Gift Cards opened \"{cards.title}\""


def the_day(day):
    walk = day.walk
    starter_steps(day)
    clock_in(day)
    walk.step("Manager Control: the dashboard, and Gift Cards from its menu", lambda: manager_control(day))
    first_sale_steps(day)
    full_editor_steps(day)
    walk.step("Customer Control: a customer with terms picked by mouse", lambda: customer_with_terms(day))
    gift_card_steps(day)
    more_sales_steps(day)
    beside_the_register(day)
    back_office.zout_of_the_day(day)
    back_office.back_office_steps(day)
    back_office.clock_out_steps(day)
    back_office.closing_steps(day)
    stored_day(day)
    back_office.next_day_steps(day)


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
    args.dump = os.path.abspath(args.dump)
    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        if name.endswith((".png", ".txt", ".pdf")):
            os.remove(os.path.join(args.out, name))
    # The two screens are two desktops, each with a program and a shop of its own: they are
    # walked side by side.
    parts = ((the_day, (1280, 1024)), (small_screen.register_on_small_screen, (1024, 768)))
    walks = {}
    faults = {}

    def walk_part(part):
        try:
            walks[part] = walk_on_desk(args, args.out, part[1], part[0])
        except Exception:  # a fault of the walk itself: the desktop is already stopped
            faults[part] = traceback.format_exc()

    started = time.monotonic()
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
    print(f"Walked in {time.monotonic() - started:.0f} s. Screenshots, PDFs and logs: {args.out}")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
