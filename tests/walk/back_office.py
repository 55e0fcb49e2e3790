"""The day's end at the 1280 x 1024 desk: the Z-out, the back office (Sales Control, a payment on
account, a stock count, a purchase order received in part, two reports), the cashier's clock-out
and time cards, the time clock moved, the exit with the daily backup, and the next start on what
the day left."""

import filecmp
import os
import re
import time

from shop import (CUSTOMER_FIND, CUSTOMER_FIND_FIRST, MAIN, MAIN_EXIT, MAIN_MANAGER, MAIN_SALES, MAIN_TIMECLOCK,
                  MAIN_TITLE, MESSAGE_TITLE, PAD_SCALE,
                  PAY_ADD, PAY_ADD_CASH, REGISTER_TITLE, WalkFailure, click, click_below_menu, close_register,
                  menu_command, pad_digits, pick_from_list, wait_untitled)

# Points in the windows' templates (dialog units) and the templates' sizes.
ZOUT = (296, 318)
ZOUT_TENS = (82, 84)        # the count of the sixth coin row
ZOUT_TWENTIES = (82, 114)   # the count of the first note row
ZOUT_OK = (263, 297)
MANAGER = (487, 290)  # below its menu bar
MANAGER_REPORTS = (35, 260)
REPORT_CENTER = (334, 202)  # below its menu bar
REPORT_CENTER_BEST = (45, 86)
REPORT_CENTER_DONE = (295, 158)
DATE_RANGE = (307, 187)
DATE_RANGE_TODAY = (225, 45)
DATE_RANGE_OK = (215, 169)
SUMMARY = (441, 313)
SUMMARY_PRINT = (76, 303)
SUMMARY_OK = (134, 303)
SUMMARY_LARGE = (459, 274)
SUMMARY_LARGE_PRINT = (360, 264)
SUMMARY_LARGE_OK = (435, 264)
SALES_TODAY = (280, 158)
SALES_TODAY_PRINT = (191, 144)
SALES_TODAY_OK = (248, 144)
SALES_CONTROL = (620, 380)  # below its menu bar
SALES_CONTROL_DATES_ON = (22, 210)
SALES_CONTROL_SEARCH = (33, 343)
SALES_CONTROL_PRINT = (91, 363)
SALES_CONTROL_DONE = (583, 364)
PAY_MAKE = (500, 284)
PAY_MAKE_FIRST_INVOICE = (14, 39)  # the X column of the first invoice
PAY_MAKE_FIRST_PAYMENT = (338, 39)  # the X column of the first unused payment
PAY_MAKE_NEW = (38, 269)
PAY_MAKE_APPLY = (176, 269)
PAY_MAKE_DONE = (462, 269)
PAD_OK = (295, 86)
INV_ADJ = (428, 262)
INV_ADJ_ITEM = (126, 15)
INV_ADJ_QTY = (230, 15)
INV_ADJ_ONE_PER_SCAN = (270, 15)
INV_ADJ_CORRECTION = (372, 96)
INV_ADJ_DONE = (398, 230)
PO_EDIT = (562, 362)  # below its menu bar
PO_EDIT_FIRST_PRODUCT = (40, 40)
PO_EDIT_FIRST_ORDER = (97, 183)
PO_EDIT_NUMBER = (318, 154)
PO_EDIT_SAVE = (424, 349)
PO_FIND = (310, 190)
PO_FIND_FIRST = (40, 23)
PO_FIND_OK = (224, 176)
PO_RECEIVE = (508, 222)  # below its menu bar
PO_RECEIVE_FIRST_BO = (222, 43)
PO_RECEIVE_SAVE = (424, 209)
PO_ORDERED = 5
PO_BACKORDERED = 2
WALK_PO = "WALK-PO"
TIME_CLOCK = (335, 177)
TIME_CLOCK_REPORTS = (279, 141)
TIME_CLOCK_SURFACE = (160, 172)  # below the list, nothing but the clock's face
TIME_CLOCK_DRAG = (-180, -120)
TIME_REPORT = (407, 204)
TIME_REPORT_EMPLOYEE = (339, 14)
TIME_REPORT_PRINT = (37, 191)
TIME_REPORT_OK = (375, 191)
COUNTED_CASH = 50.0  # one ten and two twenties
STOCK_COUNT = "15"


def punches_changed(day, before, timeout=20):
    """Waits until the time-card log is written, then the punches as stored."""
    path = day.data("TC.log")
    deadline = time.monotonic() + timeout
    while True:
        try:
            with open(path, "rb") as handle:
                now = handle.read()
        except OSError:
            now = b""
        if now != before or time.monotonic() > deadline:
            return day.records().punch
        time.sleep(0.05)


def clock_punch(day, shot, password):
    """An employee's password at the time clock (the main window's Time Clock button); the time
    clock has no caption."""
    desk = day.desk
    before = desk.windows(untitled=True)
    click(day.state["main"], MAIN_TIMECLOCK, MAIN)
    clock = wait_untitled(desk, before, day.program, timeout=10)
    day.state["clock"] = clock
    try:
        with open(day.data("TC.log"), "rb") as handle:
            log = handle.read()
    except OSError:
        log = b""
    clock.type(password)
    clock.key("Return")
    punches = punches_changed(day, log)
    desk.settle()
    day.shot(shot)
    return clock, punches


def money(amount):
    return f"{amount:,.2f}"


def day_payments(records):
    """Cash and card payments of the day's sales by pay type, as the Z-out records them."""
    totals = {}
    for sale in records.finished():
        for p in sale["payments"]:
            totals[p["stored_type"]] = totals.get(p["stored_type"], 0) + p["amount"]
    return totals


def zout_of_the_day(day):
    """The day closed from the register (Tools > Z-Out, Ctrl-R, the main window's command): the
    drawer counted, OK, Yes to the Z-out and to the printout, which goes to a PDF by the print
    dialog; the Z-out's record is stored and the printout shows its period and totals."""
    walk, desk = day.walk, day.desk

    def action():
        register = day.open_register()
        register.key("ctrl+r")
        zout = day.window(r"Z-Out")
        for point, count in ((ZOUT_TENS, "1"), (ZOUT_TWENTIES, "2")):
            click(zout, point, ZOUT)
            zout.type(count)
        desk.settle()
        day.shot("zout")
        click(zout, ZOUT_OK, ZOUT)
        if not day.answer(timeout=5, shot="zout-confirm"):
            raise WalkFailure("OK did not ask \"Z-Out Register?\"")
        before = desk.windows()
        if not day.answer(timeout=5, shot="zout-print"):
            raise WalkFailure("the Z-out did not ask \"Print?\"")
        path = day.pdf_path("zout")
        text = day.print_pdf(before, path, "zout")
        desk.wait_closed(zout)
        day.quiet("the Z-out", shot="zout-message")
        records = day.records()
        if len(records.zout) != 1:
            raise WalkFailure(f"{len(records.zout)} Z-outs stored, not one")
        z = records.zout[0]
        if (z["number"], z["drawer"]) != (1, 1):
            raise WalkFailure(f"the Z-out is stored as number {z['number']} of drawer {z['drawer']}, not 1 of 1")
        recorded = [float(v) for v in z["recorded"].split(",")]
        paid = day_payments(records)
        if abs(recorded[1] - paid.get(1, 0)) > 0.005 or abs(recorded[6] - paid.get(6, 0)) > 0.005:
            raise WalkFailure(f"the Z-out recorded cash {recorded[1]:.2f} and cards {recorded[6]:.2f}, the day's "
                              f"sales were paid {paid}")
        if recorded[13] != 0:
            raise WalkFailure(f"the Z-out counts gift cards {recorded[13]:.2f} among the payments")
        period = [part[8:10] + " " for part in (z["start"], z["end"])]
        # The printout's total is that of the recorded payments.
        for wanted in (f"Z-Out# {z['number']}", money(recorded[1]), money(sum(recorded)), money(COUNTED_CASH)):
            if wanted not in text:
                raise WalkFailure(f"the Z-out printout lacks \"{wanted}\" (zout.txt)")
        if "From:" not in text or "to:" not in text or not all(p.strip() in text for p in period):
            raise WalkFailure("the Z-out printout does not show its period (zout.txt)")
        day.state["zout"] = z
        return f"Z-out {z['number']}: total {z['total']:.2f}, cash {recorded[1]:.2f}, from {z['start']} to {z['end']}"
    walk.step("the drawer counted and the day closed with a Z-out printed to PDF", action)


def manager(day):
    desk = day.desk
    if "register" in day.state and day.state["register"].is_open():
        close_register(desk, day.state["register"])
    main = day.window(MAIN_TITLE)
    click(main, MAIN_MANAGER, MAIN)
    window = day.window(r"Manager Control")
    day.state["manager"] = window
    return window


def customer_from_finder(day, before):
    find = day.new_window(before)
    find.type(day.state["customer"].split()[0])
    day.desk.settle()
    click(find, CUSTOMER_FIND_FIRST, CUSTOMER_FIND)
    return find


def back_office_steps(day):
    walk, desk, state = day.walk, day.desk, day.state
    state["customer"] = "Walk Kunde"

    def sales_control():
        window = manager(day)
        before = desk.windows()
        menu_command(desk, window, 3)
        control = day.new_window(before)
        click_below_menu(control, SALES_CONTROL_DATES_ON, SALES_CONTROL, day.scale)
        desk.settle()
        click_below_menu(control, SALES_CONTROL_SEARCH, SALES_CONTROL, day.scale)
        desk.settle()
        day.quiet("the search")
        day.shot("sales-control")
        before = desk.windows()
        click_below_menu(control, SALES_CONTROL_PRINT, SALES_CONTROL, day.scale)
        summary = day.new_window(before)
        path = day.pdf_path("sales-control")
        before = desk.windows()
        click(summary, SUMMARY_LARGE_PRINT, SUMMARY_LARGE)
        text = day.print_pdf(before, path, "sales-control")
        click(summary, SUMMARY_LARGE_OK, SUMMARY_LARGE)
        desk.wait_closed(summary)
        click_below_menu(control, SALES_CONTROL_DONE, SALES_CONTROL, day.scale)
        desk.wait_closed(control)
        finished = day.records().finished()
        missing = [s["number"] for s in finished if f"{s['number']:05d}" not in text]
        if missing:
            raise WalkFailure(f"Sales Control's printout lacks the invoices {missing} (sales-control.txt)")
        return f"{len(finished)} finished sales found and printed from \"{control.title}\""
    walk.step("Sales Control finds the day's sales and prints them", sales_control)

    def payment_on_account():
        window = state["manager"]
        records = day.records()
        owed = records.customer_named(state["customer"])["balance"]
        sale = state["on account"]
        before = desk.windows()
        menu_command(desk, window, 4, downs=1)  # Customers > Make Payment
        find = customer_from_finder(day, before)
        pay = day.window(r"Advanced Payment Window")
        desk.wait_closed(find)
        click(pay, PAY_MAKE_FIRST_INVOICE, PAY_MAKE)
        desk.settle()
        before = desk.windows()
        click(pay, PAY_MAKE_NEW, PAY_MAKE)
        method = day.new_window(before)
        untitled = desk.windows(untitled=True)
        click(method, PAY_ADD_CASH, PAY_ADD)
        pad = wait_untitled(desk, untitled, day.program)
        pad_digits(desk, pad, f"{round(owed * 100):d}")
        pad.click(PAD_OK[0] * PAD_SCALE, PAD_OK[1] * PAD_SCALE)
        desk.wait_closed(pad, untitled=True)
        # "Print payment receipt?": yes, on the receipt printer.
        day.answer(timeout=5, shot="payment-receipt-question")
        desk.settle()
        click(pay, PAY_MAKE_FIRST_PAYMENT, PAY_MAKE)
        desk.settle()
        before = desk.windows()
        click(pay, PAY_MAKE_APPLY, PAY_MAKE)
        path = day.pdf_path("payment-applied")
        text = day.print_pdf(before, path, "payment-applied")
        day.shot("payment-applied")
        click(pay, PAY_MAKE_DONE, PAY_MAKE)
        desk.wait_closed(pay)
        day.quiet("closing the payment window")
        records = day.records()
        customer = records.customer_named(state["customer"])
        stored = [s for s in records.sales if s["number"] == sale["number"]][0]
        applied = [p for p in records.paymentrecord if p["invoice"] == sale["number"] and p["applied"]]
        if abs(customer["balance"]) > 0.005 or not stored["paid"] or abs(stored["balance"]) > 0.005:
            raise WalkFailure(f"after the payment {state['customer']} owes {customer['balance']:.2f} and the sale is "
                              f"{stored}")
        if [round(p["amount"], 2) for p in applied] != [round(owed, 2)]:
            raise WalkFailure(f"the payments applied to invoice {sale['number']} are {applied}")
        if money(owed) not in text:
            raise WalkFailure(f"the printed payment does not show {money(owed)}")
        return f"{money(owed)} in cash applied to invoice {sale['number']}; {state['customer']} owes nothing"
    walk.step("a payment on account taken and applied to the sale", payment_on_account)

    def stock_count():
        window = state["manager"]
        item = "CHEESE-1"
        before = desk.windows()
        menu_command(desk, window, 2, ups=1)  # Products > Adjust Stock
        adjust = day.new_window(before)
        old = day.records().product_named(item)["stock"]
        click(adjust, INV_ADJ_ONE_PER_SCAN, INV_ADJ)
        click(adjust, INV_ADJ_ITEM, INV_ADJ)
        adjust.type(item)
        adjust.key("Tab")
        desk.settle()
        click(adjust, INV_ADJ_QTY, INV_ADJ)
        adjust.key("ctrl+a")
        adjust.type(STOCK_COUNT)
        adjust.key("Return")
        desk.settle()
        day.shot("inventory-adjust")
        click(adjust, INV_ADJ_CORRECTION, INV_ADJ)
        # "Change all listed products to counted quantity?" OK; "Send lost inventory to
        # Shortage file?" OK; "Print change report?" Cancel.
        for keys in (("Return",), ("Return",), ("Escape",)):
            if not day.answer(keys=keys, timeout=5, shot="stock-correction"):
                raise WalkFailure("the stock correction asked less than its three questions")
        click(adjust, INV_ADJ_DONE, INV_ADJ)
        desk.wait_closed(adjust)
        new = day.records().product_named(item)["stock"]
        shortage = os.listdir(day.data("shortage"))
        if new != float(STOCK_COUNT) or not shortage:
            raise WalkFailure(f"{item} counted {STOCK_COUNT}: stock {old:g} to {new:g}, shortage lists {shortage}")
        return f"{item} counted {STOCK_COUNT} (was {old:g}), the loss in shortage/{shortage[0]}"
    walk.step("Inventory Adjust sets a count, the loss going to a shortage list", stock_count)

    def accounts_command(ups):
        menu_command(desk, state["manager"], 5, ups=ups)

    def purchase_order():
        """A purchase order for five of the first product written; received with two of them
        typed as still to come ("B / O"): three go into stock and the order keeps its backorder."""
        accounts_command(3)
        # The wait lets the product list fill, as it does once the window shows.
        editor = day.window(r"K.bsordre|Purchase Order")
        click_below_menu(editor, PO_EDIT_FIRST_PRODUCT, PO_EDIT, day.scale)
        desk.settle()
        click_below_menu(editor, PO_EDIT_FIRST_ORDER, PO_EDIT, day.scale)
        editor.key("ctrl+a")
        editor.type(str(PO_ORDERED))
        click_below_menu(editor, PO_EDIT_NUMBER, PO_EDIT, day.scale)
        editor.type(WALK_PO)
        desk.settle()
        day.shot("purchase-order")
        click_below_menu(editor, PO_EDIT_SAVE, PO_EDIT, day.scale)
        desk.wait_closed(editor)
        day.quiet("saving the purchase order", shot="purchase-order-message")
        records = day.records()
        order = records.order[0]
        line = order["lines"][0]
        if (order["po"], line["ordered"]) != (WALK_PO, PO_ORDERED):
            raise WalkFailure(f"the order is stored as {order}")
        item = line["item"]
        before = records.product_named(item)["stock"]

        accounts_command(1)
        find = day.window(r"Find Purchase Order")
        click(find, PO_FIND_FIRST, PO_FIND)
        desk.settle()
        click(find, PO_FIND_OK, PO_FIND)
        receive = day.window(r"Modtagerordre|Receive Order")
        click_below_menu(receive, PO_RECEIVE_FIRST_BO, PO_RECEIVE, day.scale)
        receive.key("ctrl+a")
        receive.type(str(PO_BACKORDERED))
        receive.key("Tab")
        desk.settle()
        day.shot("purchase-order-receive")
        click_below_menu(receive, PO_RECEIVE_SAVE, PO_RECEIVE, day.scale)
        if not day.answer(timeout=5, shot="purchase-order-question"):
            raise WalkFailure("Save in the receive window asked nothing")
        desk.wait_closed(receive)
        day.quiet("receiving the purchase order", shot="purchase-order-receive-message")
        records = day.records()
        after = records.product_named(item)["stock"]
        order = records.order[0]
        line = order["lines"][0]
        arrived = PO_ORDERED - PO_BACKORDERED
        got = (after - before, order["status"], order["index_status"], line["received"], line["backordered"])
        if got != (arrived, 2, 2, arrived, PO_BACKORDERED):
            raise WalkFailure(f"{item}'s stock went from {before:g} to {after:g}; the order is {order}")
        day.state["order"] = order
        return f"{WALK_PO}: {arrived} of {PO_ORDERED} {item} received, stock {before:g} to {after:g}, " \
               f"{PO_BACKORDERED} on backorder"
    walk.step("a purchase order written and received in part, leaving its backorder", purchase_order)

    def reports():
        window = state["manager"]
        click_below_menu(window, MANAGER_REPORTS, MANAGER, day.scale)
        center = day.window(r"Report Center")
        day.shot("report-center")
        # Best Selling for today, printed.
        before = desk.windows()
        click_below_menu(center, REPORT_CENTER_BEST, REPORT_CENTER, day.scale)
        dates = day.new_window(before)
        click(dates, DATE_RANGE_TODAY, DATE_RANGE)
        desk.settle()
        before = desk.windows()
        click(dates, DATE_RANGE_OK, DATE_RANGE)
        best = day.new_window(before, timeout=30)
        day.shot("best-selling")
        path = day.pdf_path("report-best-selling")
        before = desk.windows()
        click(best, SUMMARY_PRINT, SUMMARY)
        best_text = day.print_pdf(before, path, "report-best-selling")
        click(best, SUMMARY_OK, SUMMARY)
        desk.wait_closed(best)
        # Sales > Sales This ... > Sales Today: the day's totals, printed.
        center.activate()
        desk.settle()
        center.click(20, 8)
        desk.settle()
        # Out to the next menu and back puts the first entry, "Sales This ...", under the keys.
        center.key("Right", "Left", "Right", "Return")
        totals = day.window(r"Sales|Salg", timeout=30)
        day.quiet("Sales Today", shot="sales-today-message", timeout=1)
        day.shot("sales-today")
        path = day.pdf_path("report-sales-today")
        before = desk.windows()
        click(totals, SALES_TODAY_PRINT, SALES_TODAY)
        today_text = day.print_pdf(before, path, "report-sales-today")
        click(totals, SALES_TODAY_OK, SALES_TODAY)
        desk.wait_closed(totals)
        click_below_menu(center, REPORT_CENTER_DONE, REPORT_CENTER, day.scale)
        desk.wait_closed(center)
        for wanted in ("Rye bread", "Cheese"):
            if wanted not in best_text:
                raise WalkFailure(f"Best Selling does not list {wanted} (report-best-selling.txt)")
        day_total = sum(s["total"] for s in day.records().finished())
        if money(day_total) not in today_text:
            raise WalkFailure(f"Sales Today's printout does not show the day's {money(day_total)} "
                              "(report-sales-today.txt)")
        return f"Best Selling and \"{totals.title}\" printed; the day's sales {day_total:.2f}"
    walk.step("two reports from the Report Center printed to PDF", reports)

    def manager_closed():
        window = state["manager"]
        window.activate()
        desk.settle()
        window.key("Escape")
        desk.wait_closed(window)
        day.quiet("closing Manager Control")
    walk.step("Manager Control closed", manager_closed)


def clock_out_steps(day):
    walk, desk, state = day.walk, day.desk, day.state

    def clock_out():
        clock, punches = clock_punch(day, "time-clock-out", day.state["password"])
        state["clock"] = clock
        job = day.records().job[0]
        got = [(p["open"], p["employee"], p["pay"], p["overtime"]) for p in punches]
        if got != [(0, 1, job["pay"], job["overtime"])] or punches[0]["out"] == "-":
            raise WalkFailure(f"the time-card log holds {punches}, not one closed punch")
        state["punch"] = punches[0]
        return f"punch 0 closed: {punches[0]['in']} to {punches[0]['out']}"
    walk.step("clocking out by password at the time clock", clock_out)

    def time_cards():
        clock = state["clock"]
        before = desk.windows()
        click(clock, TIME_CLOCK_REPORTS, TIME_CLOCK)
        report = day.new_window(before)
        width, height = report.size()
        at = (TIME_REPORT_EMPLOYEE[0] * width / TIME_REPORT[0], TIME_REPORT_EMPLOYEE[1] * height / TIME_REPORT[1])
        # "All" and the two employees, sorted: Ann is the second row.
        pick_from_list(desk, report, at, 1, 3, day.program)
        day.shot("time-cards")
        path = day.pdf_path("time-cards")
        before = desk.windows()
        click(report, TIME_REPORT_PRINT, TIME_REPORT)
        listed = day.new_window(before)
        day.shot("time-cards-listed")
        before = desk.windows()
        click(listed, SUMMARY_LARGE_PRINT, SUMMARY_LARGE)
        text = day.print_pdf(before, path, "time-cards")
        click(listed, SUMMARY_LARGE_OK, SUMMARY_LARGE)
        desk.wait_closed(listed)
        click(report, TIME_REPORT_OK, TIME_REPORT)
        desk.wait_closed(report)
        punch = state["punch"]
        # The In column ends in its time and stands apart from the Out column on Ann's line.
        shift = re.escape(punch["in"][11:16]) + r" +\S.*" + re.escape(punch["out"][11:16])
        if not re.search(r"Ann .*" + shift, text.replace(".", ":")):
            raise WalkFailure(f"the printed time cards do not show Ann's shift from {punch['in']} to "
                              f"{punch['out']} in columns apart (time-cards.txt)")
        return f"Ann's shift {punch['in'][11:16]}-{punch['out'][11:16]} printed"
    walk.step("the time cards show the cashier's shift", time_cards)

    def dragged():
        clock = state["clock"]
        x, y, _, _ = clock.geometry()
        clock.drag((TIME_CLOCK_SURFACE[0] * PAD_SCALE, TIME_CLOCK_SURFACE[1] * PAD_SCALE), TIME_CLOCK_DRAG)
        desk.settle()
        nx, ny, _, _ = clock.geometry()
        day.shot("time-clock-moved")
        if (abs(nx - x - TIME_CLOCK_DRAG[0]) > 8) or (abs(ny - y - TIME_CLOCK_DRAG[1]) > 8):
            raise WalkFailure(f"the time clock went from {x}, {y} to {nx}, {ny} by a drag of {TIME_CLOCK_DRAG}")
        return f"from {x}, {y} to {nx}, {ny}"

    def close_clock():
        clock = state["clock"]
        clock.key("Escape")
        desk.wait_closed(clock, untitled=True)

    def drag_then_close():
        note = dragged()
        close_clock()
        return note
    walk.step("the time clock dragged to another place", drag_then_close, blocking=False, fallback=close_clock)


def backup_holds_the_data(day):
    data = day.data()
    backup = os.path.join(day.program.folder, "tlr Backup")
    if not os.path.isdir(backup):
        raise WalkFailure(f"no backup folder {backup}")
    missing, differ = [], []
    count = 0
    for sub in ("", "PO", "shortage"):
        folder = os.path.join(data, sub)
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if not os.path.isfile(path) or name.endswith((".lck", ".lock")):
                continue
            copy = os.path.join(backup, sub, name)
            count += 1
            if not os.path.isfile(copy):
                missing.append(os.path.join(sub, name))
            # The store settings take the backup's day of the week after their copy is made.
            elif name != "Retail.pos" and not filecmp.cmp(path, copy, shallow=False):
                differ.append(os.path.join(sub, name))
    if missing or differ:
        raise WalkFailure(f"the backup lacks {missing} and differs in {differ}")
    for sub in ("PO", "shortage"):
        if not os.listdir(os.path.join(backup, sub)):
            raise WalkFailure(f"the backup's {sub}/ is empty")
    return count


def exit_program(day, backup):
    desk = day.desk
    if day.state.get("register") and day.state["register"].is_open():
        close_register(desk, day.state["register"])
    main = day.window(MAIN_TITLE)
    click(main, MAIN_EXIT, MAIN)
    # Register 1 offers the daily backup as the program ends, once a day.
    offered = False
    deadline = time.monotonic() + 10
    while day.program.process.poll() is None and time.monotonic() < deadline:
        if desk.find(MESSAGE_TITLE):
            offered = day.answer(keys=("Return",) if backup else ("alt+n",), shot="backup")
            break
        desk.settle()
    code = day.program.wait_exit(120)
    if code != 0 or day.program.sanitizer_report():
        raise WalkFailure(f"the program ended with {code}:\n{day.program.output()}")
    return offered


def closing_steps(day):
    walk = day.walk

    def exit_with_backup():
        if not exit_program(day, True):
            raise WalkFailure("the program did not offer the daily backup as it ended")
        files = backup_holds_the_data(day)
        day.state["before restart"] = day.records("records-at-exit.txt")
        return f"the backup holds all {files} files of the data folder, its PO/ and shortage/"
    walk.step("the register closed and the program ended with the daily backup", exit_with_backup, closing=True)


def next_day_steps(day):
    """The program started again on the folder it left: the starter, the register, and every
    stored product, stock, sale, balance, Z-out and backorder as the day left them; the daily
    backup is not offered a second time."""
    walk, desk = day.walk, day.desk

    def restarted():
        before = day.state["before restart"]
        day.program.restart()
        starter = day.window(r"Settings Starter", timeout=60)
        main = day.window(MAIN_TITLE, timeout=60)
        day.state["main"] = main
        click(starter, (308, 305), (344, 320))
        desk.wait_closed(starter)
        click(main, MAIN_SALES, MAIN)
        register = day.window(REGISTER_TITLE)
        day.state["register"] = register
        day.quiet("the register on the next start", timeout=3)
        day.shot("register-next-start")
        # The caption names the sale the register takes up: the day's last, or a new one.
        wanted = (f"#{len(before.sales) - 1}", f"#{len(before.sales)}")
        deadline = time.monotonic() + 10
        while not register.title.endswith(wanted) and time.monotonic() < deadline:
            desk.settle()
            register.title = desk.windows().get(register.id, register.title)
        if not register.title.endswith(wanted):
            raise WalkFailure(f"the register shows \"{register.title}\" after {len(before.sales)} invoices")
        if exit_program(day, False):
            raise WalkFailure("the daily backup was offered again on the same day")
        after = day.records("records-next-start.txt")
        for kind in ("product", "customer", "zout", "order", "giftcard", "paymentrecord", "punch", "employee", "job"):
            if getattr(after, kind) != getattr(before, kind):
                raise WalkFailure(f"the {kind} records changed over the restart (records-at-exit.txt, "
                                  f"records-next-start.txt)")
        if after.finished() != before.finished():
            raise WalkFailure("the finished sales changed over the restart")
        return f"\"{register.title}\"; {len(after.finished())} sales, {len(after.product)} products, " \
               f"{len(after.zout)} Z-out and {len(after.order)} order as left"
    walk.step("the next start finds everything the day stored", restarted)
