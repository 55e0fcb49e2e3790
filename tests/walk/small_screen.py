"""The second desk: a shop of its own on a screen of 1024 x 768. The register fills the screen,
the receipt printer is chosen from its File menu, the simple editor (from the register's
Products window) picks a product's department, category and supplier by mouse, Low Inventory
Check lists that product beside the register, the register sells it by its button, and Sale
Information opens beside the register."""

import os

from product_lists import SIMPLE_EDIT, make_lookup_names, simple_editor_picks, simple_list_points
from shop import (LOW_QTY, LOW_QTY_BELOW, LOW_QTY_LIMIT, MAIN, MAIN_EXIT, MAIN_SALES, MAIN_TITLE, PAY_METHOD_CASH,
                  PRODUCTS, PRODUCTS_NEW, REGISTER_TITLE, STARTER, STARTER_OK, WIZARD, WIZARD_DONE,
                  WalkFailure, check_register_fills, click, click_below_menu, close_change, close_register, finish,
                  low_inventory_step, measure_scale, menu_command, product_button)

WIZARD_BASIC_EDIT = (35, 37)
SIMPLE_FIELDS = [(120, 13), (160, 45), (92, 61), (92, 93)]  # item, description, price, stock
SIMPLE_EXIT = (394, 183)
JAM = ("JAM-1", "Walk jam", "18.00", "1")  # item, description, price, stock
LOW_LIMIT = "5"
CASH_GIVEN = "50"


def register_on_small_screen(day):
    desk, walk, state = day.desk, day.walk, day.state

    def open_register():
        starter = day.window(r"Settings Starter", timeout=60)
        measure_scale(day, starter, STARTER)
        state["main"] = day.window(MAIN_TITLE, timeout=60)
        click(starter, STARTER_OK, STARTER)
        desk.wait_closed(starter)
        click(state["main"], MAIN_SALES, MAIN)
        state["register"] = day.window(REGISTER_TITLE)
        # No receipt printer is chosen here: unless CUPS has a default printer, the register
        # says so once it shows.
        told = day.answer(timeout=5, shot="no-printer-message")
        desk.settle()
        day.shot("register")
        return "told that no receipt printer is chosen" if told else "no message (a CUPS default printer?)"
    walk.step("the starter's OK and the Sales button open the register", open_register)

    walk.step("register fills the screen",
              lambda: check_register_fills(desk, state["register"], day.out, "register-1024x768.png"), blocking=False)

    def printer_from_the_register():
        # Where the message sends the cashier: File > Choose Receipt Printer, the second item.
        register = state["register"]
        register.click(20, 8)
        desk.settle()
        register.key("Down", "Down")
        day.shot("file-menu")
        register.key("Return")
        # The empty slot is reported on the way to choosing it, as in the starter.
        day.answer(timeout=3)
        chooser = day.window(r"Print")
        chooser.key("ctrl+a")
        chooser.type(day.receipt)
        chooser.key("Return")
        desk.wait_closed(chooser)
        setup = day.window(r"Printer Setup")
        setup.key("Return")
        desk.wait_closed(setup)
        with open(os.path.join(day.program.folder, "LocalFileNames.plf"), "rb") as handle:
            if os.path.basename(day.receipt).encode() not in handle.read():
                raise WalkFailure("the register's settings do not name the PDF chosen from the File menu")
    walk.step("the receipt printer chosen from the register's File menu", printer_from_the_register)

    def product_control_from_the_register():
        # Products > Product Control, the second menu's first item; New Product there, then
        # Basic Edit.
        register = day.open_register()
        before = desk.windows()
        menu_command(desk, register, 1)
        products = state["products"] = day.new_window(before)
        day.shot("products")
        click_below_menu(products, PRODUCTS_NEW, PRODUCTS, day.scale)
        wizard = state["wizard"] = day.new_window({**before, products.id: products.title})
        wizard.click_template(*WIZARD_BASIC_EDIT, *WIZARD)
        editor = state["simple"] = day.new_window({**before, products.id: products.title,
                                                  wizard.id: wizard.title})
        make_lookup_names(day, editor, simple_list_points(day))
        return f"\"{editor.title}\" from \"{wizard.title}\" over \"{products.title}\""
    walk.step("Product Control opens from the register's menu and makes the lists in its simple editor",
              product_control_from_the_register)

    simple_editor_picks(day, lambda: state["simple"], SIMPLE_FIELDS, JAM)

    def editor_closed():
        click(state["simple"], SIMPLE_EXIT, SIMPLE_EDIT)
        desk.wait_closed(state["simple"])
        state["wizard"].click_template(*WIZARD_DONE, *WIZARD)
        desk.wait_closed(state["wizard"])
        state["products"].key("Escape")
        desk.wait_closed(state["products"])
        day.quiet("closing the Products window")
    walk.step("the simple editor, New Product and Products closed", editor_closed)

    def below_limit(low):
        click(low, LOW_QTY_BELOW, LOW_QTY)
        click(low, LOW_QTY_LIMIT, LOW_QTY)
        low.key("ctrl+a")
        low.type(LOW_LIMIT)
    low_inventory_step(day, below_limit, JAM[1])

    def sold_by_button():
        day.open_register()
        product_button(day, 0)
        day.quiet(f"the button of {JAM[0]}", timeout=1)
        day.shot("sold-by-button")
        finish(day, PAY_METHOD_CASH)
        pad = day.window(r"Enter cash tendered.*")
        pad.type(CASH_GIVEN)
        pad.key("Return")
        close_change(day)
        text = day.pdf(day.receipt, "receipt")
        change = f"{float(CASH_GIVEN) - float(JAM[2]):,.2f}"
        if JAM[1] not in text or change not in text:
            raise WalkFailure(f"the receipt does not show {JAM[1]} and the change {change}")
        return f"{JAM[1]} by its button, {change} back from {CASH_GIVEN}"
    walk.step("the register sells by a product's button, paid in cash", sold_by_button)

    def sale_information():
        # Sales > Sale Information, the third menu's second item; it stays open beside the register.
        register = day.open_register()
        before = desk.windows()
        menu_command(desk, register, 2, downs=1)
        state["sale information"] = day.new_window(before)
        day.shot("sale-information")
        return state["sale information"].title
    walk.step("Sale Information opens from the register's menu", sale_information)

    def close_and_exit():
        # Sale Information lies over the register's menu bar: Esc closes the register.
        close_register(desk, state["register"], by_menu=False)
        if "sale information" in state:
            desk.wait_closed(state["sale information"], timeout=10)
        click(state["main"], MAIN_EXIT, MAIN)
        code = day.program.wait_exit(60)
        if code != 0 or day.program.sanitizer_report():
            raise WalkFailure(f"the program ended with {code}:\n{day.program.output()}")
    walk.step("the register closed and the program ended", close_and_exit, closing=True)
