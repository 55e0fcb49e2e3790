/*
 * Checks the HTML form of the receipt, starting from the worked sale of the base fixture. One test
 * compares the complete text; the others change a few fields of the sale or the settings, build
 * the HTML again and search it for the pieces those fields affect. Nothing is sent to the printer
 * here, since ReceiptHtml returns its result as a string.
 */
#include <string>

#include "sale/prices.h"

#include "receipt_sale.h"

namespace {

class ReceiptHtmlTest : public ReceiptTest {
protected:
    bool Has(const std::string& html, const std::string& piece) { return html.find(piece) != std::string::npos; }
};

// The letter \xf8 is a single byte, and the literal is split after it because the d that follows
// is also a hex digit. Amounts keep the blank that ends the Danish format, except for the tax,
// which stands without one.
const char kWorkedHtml[] =
    "Thank You for Shopping with us!<br><br><br><table width='400'><tr><td>Antal</td><td>Beskrivelse</td>"
    "<td align='right'>I alt </td></tr><tr><td colspan=3><hr></td></tr><tr><td>2,00</td><td>Kaffe</td>"
    "<td align='right'>50,00 </td></tr><tr><td>1,00</td><td>Wienerbr\xf8" "d</td><td align='right'>18,50 </td></tr>"
    "<tr><td>1,00</td><td>Avis</td><td align='right'>12,00 </td></tr><tr><td colspan=3 align='right'>Subtotal</td>"
    "<td align='right'>66,80 </td></tr><tr><td colspan=3 align='right'>Moms</td><td align='right'>13,70</td></tr>"
    "<tr><td colspan=3 align='right'>Total</td><td align='right'>80,50 kr. </td></tr><tr><td colspan=3 "
    "align='right'>Kontant</td><td align='right'>80,50 kr. </td></tr></table><br>Betalt 100,00 kr., Retur 19,50 "
    "kr.<br>Kvittering# 41<br>Dato: 14.03.2026, 09.05<br>Ekspedient: Sofie<br>No returns after 30 days<br>";

TEST_F(ReceiptHtmlTest, TheWorkedSaleGivesItsTable) {
    const std::string html = Sale.ReceiptHtml();
    EXPECT_EQ(html.size(), 824u);
    EXPECT_EQ(html, kWorkedHtml);
}

// Texts from the store and the sale are markup's text, never markup: the mail reader shows
// them as they were typed. Line breaks of the messages become <br> after the escaping.
TEST_F(ReceiptHtmlTest, EveryInsertedTextIsEscaped) {
    SetFieldText(Sale.Items[2].Description, "Salt & Peber");
    SetFieldText(Sale.Serial[2], "<b>SN 7</b>");
    SetFieldText(Sale.Message, "Til \"Anna\" & 'Bo'");
    SetFieldText(Head.ReceiptHeaderMessage, "Line 1\r\nLine 2");
    const std::string html = Sale.ReceiptHtml();
    // rfind with start position 0 can match only at the very beginning, so this tests that the
    // header message opens the text. The pair \r\n gives one <br>, not two.
    EXPECT_EQ(html.rfind("Line 1<br>Line 2<br>", 0), 0u) << html;
    EXPECT_TRUE(Has(html, "<td>Salt &amp; Peber</td>")) << html;
    EXPECT_TRUE(Has(html, "<tr><td colspan=3> &lt;b&gt;SN 7&lt;/b&gt;</td></tr>")) << html;
    EXPECT_TRUE(Has(html, "Til &quot;Anna&quot; &amp; &#39;Bo&#39;<br>")) << html;
    // The search for "<b>" does not hit the "<br>" tags, so it finds just an unescaped serial
    // text.
    EXPECT_FALSE(Has(html, "<b>"));
    EXPECT_FALSE(Has(html, "\r"));
    EXPECT_FALSE(Has(html, "\n"));
}

TEST_F(ReceiptHtmlTest, LayoutsGiveTheirRows) {
    struct Case {
        const char* name;
        uint8_t layout;
        uint8_t flags;
        bool taxedMark;
        float discount;
        std::string row;      // the Kaffe line's rows
        std::string subtotal; // the totals' label cell
    };
    // The discount row works out as 10 % of 25,00 = 2,50 off each, so two cost 45,00. Flag 0x80
    // hides the price: layout 2 then drops its second row, so the next item's 1,00 follows
    // directly, while layout 0 keeps an empty cell. Flag 0x40 hides the quantity and the
    // description spans both columns. In layout 5 the mark T stands where the amount's closing
    // blank was. An empty last field skips the second check.
    const Case cases[] = {
        {"layout 2 with a discount", 2, 0, false, 10,
         "<tr><td>2,00</td><td colspan=2>Kaffe</td></tr><tr><td>K1</td><td>25,00-2,50</td><td align='right'>45,00 </td></tr>",
         "<tr><td colspan=3 align='right'>Subtotal"},
        {"layout 2, price hidden", 2, 0x80, false, 0, "<tr><td>2,00</td><td colspan=2>Kaffe</td></tr><tr><td>1,00</td>", ""},
        {"layout 5, taxed mark", 5, 0, true, 0, "<tr><td>Kaffe</td><td align='right'>50,00T</td></tr>",
         "<tr><td colspan=2 align='right'>Subtotal"},
        {"layout 0, quantity hidden", 0, 0x40, false, 0, "<tr><td colspan=2>Kaffe</td><td align='right'>50,00 </td></tr>", ""},
        {"layout 0, price hidden", 0, 0x80, false, 0, "<tr><td>2,00</td><td>Kaffe</td><td></td></tr>", ""},
        {"layout 1", 1, 0, false, 0, "<tr><td>Kaffe</td><td>K1</td><td align='right'>50,00 </td></tr>", ""},
        {"layout 3", 3, 0, false, 0, "<tr><td>Kaffe</td><td>2,00</td><td>25,00</td><td align='right'>50,00 </td></tr>",
         "<tr><td colspan=4 align='right'>Subtotal"},
        {"layout 4", 4, 0, false, 0, "<tr><td>2,00</td><td>Kaffe</td><td>50,00</td><td align='right'>25,00</td></tr>",
         "<td align='right'>Moms%</td></tr><tr><td colspan=4><hr>"},
    };
    for (const auto& c : cases) {
        // These settings are assigned anew for each row, so nothing carries over from the layout
        // before.
        LocalSet.RollStyle = c.layout;
        Head.PrintTaxedMark = c.taxedMark;
        Sale.Items[0].Flags = c.flags;
        Sale.Items[0].Discount = c.discount;
        // The amount is set by hand to agree with the discount, because changing the discount
        // field does not recalculate it.
        Sale.Items[0].Amount = c.discount != 0 ? 45.00f : 50.00f;
        const std::string html = Sale.ReceiptHtml();
        EXPECT_TRUE(Has(html, c.row)) << c.name << "\n" << html;
        if (!c.subtotal.empty()) {
            EXPECT_TRUE(Has(html, c.subtotal)) << c.name << "\n" << html;
        }
    }
}

TEST_F(ReceiptHtmlTest, EightPaymentsListSixThenMore) {
    // The count says eight while slots 0 to 5 are filled, so the list has to stop at six and end
    // with the "more..." row.
    Sale.PaymentCount = 8;
    for (int i = 1; i < 6; ++i) {
        // The slots share one stored payment, which gives them the same "Kontant" label to count.
        Sale.SlotPayment[i] = Sale.SlotPayment[0];
        Sale.SlotTendered[i] = 1;
        Sale.SlotChange[i] = -1;  // no paid-and-change line for these
    }
    const std::string html = Sale.ReceiptHtml();
    size_t rows = 0;
    // The brackets in the search text match a whole cell, and ++at steps past the hit so that the
    // loop moves on.
    for (size_t at = 0; (at = html.find(">Kontant<", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, 6u);
    EXPECT_TRUE(Has(html, "<tr><td colspan=3>more...</td></tr></table>")) << html;
    EXPECT_TRUE(Has(html, "</table><br>Betalt 100,00 kr., Retur 19,50 kr.<br>Kvittering# 41")) << html;
}

TEST_F(ReceiptHtmlTest, CompactModifiersStayInACellAndRentalsCountWholeHours) {
    Head.PrintModifiersOnReceipt = 1;
    Head.CompactModifiers = 1;
    // At 20 characters "  Stor, Ekstra ost" fits with 18, but adding ", Chili" would make 25, so
    // Chili starts a new line inside the same cell.
    LocalSet.LineWidth = 20;
    SetModName(0, 1, "Stor");
    SetModName(1, 1, "Ekstra ost");
    SetModName(2, 1, "Chili");
    for (int m = 0; m < 3; ++m) Sale.Items[0].Modifiers[m] = 1;
    AddLine(Sale, 3, "R1", "Boot", 1, 10.00f, 0);
    Sale.Items[3].Kind = kKindRentHours;
    Sale.Rental[3].From = CDateTime::FromParts(2026, 3, 14, 9, 0);
    Sale.Rental[3].To = CDateTime::FromParts(2026, 3, 15, 11, 30);
    // Lengths are in days. From 9.00 to 11.30 the next day is 26.5 hours, shown as 26:30 and not
    // as a day and 2:30.
    Sale.Rental[3].Length.Value = 26.5 / 24;
    const std::string html = Sale.ReceiptHtml();
    EXPECT_TRUE(Has(html, "<td align='right'>50,00 </td></tr><tr><td colspan=3>  Stor, Ekstra ost<br>  Chili</td></tr>"))
        << html;
    EXPECT_TRUE(Has(html, "<tr><td colspan=3>  Rented Time: 26:30</td></tr>"
                          "<tr><td colspan=3>  Pickup 14.03.2026, 09.00</td></tr>"
                          "<tr><td colspan=3>  Return 15.03.2026, 11.30</td></tr>"))
        << html;
}
}  // namespace
