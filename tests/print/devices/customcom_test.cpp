/*
 * Checks the one-byte commands sent to the serial device on the store's own port, singly through
 * Head and for a finished sale through SendSaleCustomCom. A pseudo-terminal takes the port's
 * place, so the tests compare the bytes that arrived there, and the recorded message boxes show
 * which failures are reported. Head and CurrentSale are shared globals, so SetUp gives them fresh
 * values before each test.
 */
#include "print/devices/device_fixture.h"
#include "platform/serial.h"
#include "platform/text.h"
#include "print/customcom.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace {

class CustomComTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        Head = CHead();
        Head.ProductCapacity = 1000;
        Head.CustomComPort = 3;
        CurrentSale = CSale();
    }
    // Gives 0 when the product can't be added, which the caller's ASSERT_TRUE turns into a
    // failure.
    static uint16_t AddProduct(const std::string& item, uint8_t command) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        p.DeviceCommand = command;
        return p.Add() ? p.ProductNumber : 0;
    }
};

TEST_F(CustomComTest, OneByteGoesToTheStoresPort) {
    CFakePort& com3 = MapPort("com3");
    Head.SendCustomCom(7);
    EXPECT_EQ(com3.Received(), "\x07");
    // Byte 0 sets the port up (its failure shows) and sends nothing.
    SetSerialFaults({.RefuseTimeouts = true});
    Head.SendCustomCom(0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot Configure Communication Timeouts"});
    SetSerialFaults({});
    Boxes.clear();
    Head.SendCustomCom(0);
    EXPECT_EQ(com3.Received(20), "");
    Head.CustomComPort = 9;  // nothing there: silent
    Head.SendCustomCom(7);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(CustomComTest, AFinishedSaleSendsItsProductsBytesThenTheEnd) {
    CFakePort& com3 = MapPort("com3");
    EXPECT_EQ(LoadProducts(), "");
    const uint16_t five = AddProduct("FIVE", 5), none = AddProduct("NONE", 0), seven = AddProduct("SEVEN", 7);
    ASSERT_TRUE(five && none && seven);
    EXPECT_EQ(LoadProducts(), "");
    CSale sale;
    sale.Items[0].Product = five;
    sale.Items[1].Product = none;
    sale.Items[2].Product = seven;

    LocalSet.DeviceFlags = 0;  // the switch off: nothing
    SendSaleCustomCom(sale);
    EXPECT_EQ(com3.Received(20), "");

    LocalSet.DeviceFlags = kDeviceCustomComSend;
    SendSaleCustomCom(sale);
    // The order of the items is kept: 5 from the first, nothing for the product whose command is
    // 0, 7 from the third, then 0xFF as the end byte.
    EXPECT_EQ(com3.Received(), "\x05\x07\xFF");

    CSale plain;  // no product with a byte: not even the end byte
    plain.Items[0].Product = none;
    SendSaleCustomCom(plain);
    EXPECT_EQ(com3.Received(20), "");
    EXPECT_TRUE(Boxes.empty());
}

}  // namespace
