/*
 * Sends command bytes to the custom COM device, opening the port anew for each byte.
 * SendSaleCustomCom goes through a sale's lines, looks up each product's command and leaves the
 * sending to CHead::SendCustomCom.
 */
#include "print/customcom.h"

#include <string>

#include "platform/msgbox.h"
#include "print/drawer.h"
#include "print/serialport.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sale_record.h"

void CHead::SendCustomCom(uint8_t commandByte) {
    try {
        CSerialPort port;
        if (!port.Open("com" + std::to_string(CustomComPort))) return;
        // Byte 0 sets the port up and sends nothing.
        const std::string text = commandByte != 0 ? std::string(1, static_cast<char>(commandByte)) : std::string();
        if (SetUpDevicePort(port, kDrawerPortFailed, kDrawerTimeoutsFailed)) {
            // A device that takes no bytes has nothing to report back.
            (void)port.Write(text);
        }
        port.Close();
    } catch (...) {
        // Anything thrown ends here in a message, so that the caller can go on.
        AfxMessageBox(kCustomComError);
    }
}

void SendSaleCustomCom(const CSaleRecord& sale) {
    if (!(LocalSet.DeviceFlags & kDeviceCustomComSend)) return;
    bool sent = false;
    // Lines with commands 5, 0 and 5 send 5, 5 and 255: a repeated command goes out again.
    for (const CSaleItem& item : sale.Items) {
        if (item.Product == 0) continue;
        CProduct product;
        if (!product.ReadByNumber(item.Product) || product.DeviceCommand == 0) continue;
        Head.SendCustomCom(product.DeviceCommand);
        sent = true;
    }
    if (sent) Head.SendCustomCom(kCustomComEnd);
}
