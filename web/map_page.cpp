/*
 * Writes a small HTML page that shows the way from the shop to an address, and opens it through
 * the shell. ShowAddressMap joins the address parts, WriteMapPage adds the shop's address and the
 * stored key, and MapPageText sets all three between fixed pieces of page text. Each value is
 * encoded for the place where it lands: script string, attribute or web address. The encoding is
 * done on ANSI text, and the whole page is turned into UTF-8 just before it is written. The key
 * lives in a small file of its own, checked on saving and on loading.
 */
#include "web/map_page.h"

#include <cstdio>
#include <mutex>

#include "platform/file.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/sounds.h"

namespace {

constexpr char kKeyFile[] = "MapKey.tlr";

// The result must fit 7 characters and the terminator; the "\\x%02X" used below takes 4, as in
// \x3C for '<'.
std::string Hex(unsigned char c, const char* format) {
    char text[8];
    std::snprintf(text, sizeof text, format, c);
    return text;
}

// For a single-quoted script string: nothing in the text ends the string or the script.
std::string ScriptText(const std::string& text) {
    std::string out;
    for (char ch : text) {
        // Read as unsigned, so that a letter above 0x7F, such as 0xF8, is not negative and taken
        // for a control character. It passes unchanged and becomes UTF-8 later.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '\'')
            out += std::string("\\") + ch;
        else if (c == '&' || c == '<' || c == '>' || c < 0x20)
            out += Hex(c, "\\x%02X");
        else
            out += ch;
    }
    return out;
}

// For a single-quoted attribute value.
std::string AttributeText(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // The values stand between single quotes in the page, so this is the character that would
        // end them.
        case '\'': out += "&#39;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

// The key goes into the script's address; only a valid key's characters ever reach it.
std::string UrlValue(const std::string& key) { return IsMapKey(key) ? key : std::string(); }

// The shop's address as the receipts head it, one line.
std::string StartAddress() {
    std::string text;
    {
        // Held only for the copy; the line is put together without the lock.
        std::lock_guard lock(HeadMutex);
        text = Head.ReportHeaderText();
    }
    // Drops '\r' and turns '\n' into ", ", so "A\r\nB\r\n" gives "A, B, ". A line end after the
    // last line leaves a closing ", ".
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n')
            line += ", ";
        else
            line += c;
    }
    return line;
}

// The pieces are cut exactly where a value goes in: this one ends inside an open script quote and
// the next begins by closing it. The page declares UTF-8, which is why WriteMapPage has to
// convert.
const char kPiece1[] = R"PAGE(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="content-type" content="text/html; charset=utf-8" />
<title>Google Map and Directions</title>
<style type="text/css">
body { font-family: Verdana, Arial, sans-serif; font-size: 11px; margin: 2px; }
table.directions th { background-color: #EEEEEE; }
img { color: #000000; }
</style>
<script type="text/javascript">
//<![CDATA[
var map;
var directions;
var directionsService;
var geocoder;
var addressMarker;
var trafficOverlay;
var FmrAdr = ')PAGE";

const char kPiece2[] = R"PAGE(';
var ToAdr = ')PAGE";

// In a raw string the \n in the alert texts stays two characters, which the browser reads as an
// escape; a real line break would end the script string. The piece ends right after "key=", inside
// the src attribute.
const char kPiece2b[] = R"PAGE(';

function initialize() {
  if (typeof google === 'undefined' || !google.maps) {
    alert('This browser cannot show the map.');
    return;
  }
  map = new google.maps.Map(document.getElementById('map_canvas'), {
    zoom: 12,
    center: { lat: 0, lng: 0 },
    zoomControl: true,
    scaleControl: true,
    mapTypeControl: true,
    fullscreenControl: true
  });
  directionsService = new google.maps.DirectionsService();
  directions = new google.maps.DirectionsRenderer({ map: map, panel: document.getElementById('directions') });
  trafficOverlay = new google.maps.TrafficLayer();
  trafficOverlay.setMap(map);
  setDirections(FmrAdr, ToAdr, 'en_US');
  geocoder = new google.maps.Geocoder();
  geocoder.geocode({ address: ToAdr }, function (results, status) {
    if (status === 'OK' && results.length > 0) {
      map.setCenter(results[0].geometry.location);
      addressMarker = new google.maps.Marker({ map: map, position: results[0].geometry.location });
    } else {
      alert(ToAdr + ' not found');
    }
  });
}

function setDirections(fromAddress, toAddress, locale) {
  if (!fromAddress || !toAddress) {
    handleErrors('MISSING_QUERY');
    return;
  }
  var language = String(locale).split('_')[0];
  directionsService.route({ origin: fromAddress, destination: toAddress, travelMode: 'DRIVING', language: language },
    function (result, status) {
      if (status === 'OK') directions.setDirections(result);
      else handleErrors(status);
    });
}

function printMe() {
  window.focus();
  window.print();
}

function handleErrors(status) {
  if (status === 'NOT_FOUND' || status === 'ZERO_RESULTS')
    alert('No corresponding geographic location could be found for one of the specified addresses. This may be due to the fact that the address is relatively new, or it may be incorrect.\nError code: ' + status);
  else if (status === 'UNKNOWN_ERROR')
    alert('A geocoding or directions request could not be successfully processed, yet the exact reason for the failure is not known.\nError code: ' + status);
  else if (status === 'MISSING_QUERY')
    alert('Both a start and a destination address are needed for directions.\nError code: ' + status);
  else if (status === 'REQUEST_DENIED')
    alert('The given key is either invalid or does not match the domain for which it was given.\nError code: ' + status);
  else if (status === 'INVALID_REQUEST' || status === 'MAX_WAYPOINTS_EXCEEDED')
    alert('A directions request could not be successfully parsed.\nError code: ' + status);
  else
    alert('An unknown error occurred.');
}
//]]>
</script>
<script type="text/javascript" src="https://maps.googleapis.com/maps/api/js?key=)PAGE";

// The callback names initialize from the script above, which the map library calls once it has
// loaded. The form reads its fields by name, so from, to and locale must match the names of the
// inputs.
const char kPiece2c[] = R"PAGE(&amp;callback=initialize" async="async" defer="defer"></script>
</head>
<body>
<h2>Map and Directions</h2>
<form action="#" onsubmit="setDirections(this.from.value, this.to.value, this.locale.value); return false">
<table>
<tr><th align="right">From:&#160;</th>
<td><input type="text" size="45" id="fromAddress" name="from" value=')PAGE";

const char kPiece4[] = R"PAGE(' /></td>
<th align="right">&#160;&#160;To:&#160;</th>
<td align="right"><input type="text" size="45" id="toAddress" name="to" value=')PAGE";

// The chosen value goes to setDirections as the locale, which uses the part before '_': 'en_US' at
// the start and "en" from this list both give "en".
const char kPiece5[] = R"PAGE(' /></td></tr>
<tr><th>Language:&#160;</th>
<td colspan="3"><select id="locale" name="locale">
<option value="en" selected="selected">English</option>
<option value="fr">French</option>
<option value="de">German</option>
<option value="ja">Japanese</option>
<option value="es">Spanish</option>
</select>
<input name="submit" type="submit" value="Get Directions!" /></td></tr>
</table>
</form>
<table class="directions">
<tr><th>Step by Step Directions</th><th>Map</th></tr>
<tr>
<td valign="top"><div id="directions" style="width: 275px"></div></td>
<td valign="top"><div id="map_canvas" style="width: 310px; height: 400px"></div></td>
</tr>
</table>
<form action="#" onsubmit="return false"><p><input type="button" value="  Print  " onclick="printMe()" /></p></form>
</body>
</html>
)PAGE";

}  // namespace

std::string MapPageText(const std::string& start, const std::string& destination, const std::string& key) {
    // Both addresses go in twice, first as script strings for the route drawn at the start and
    // then as field values for the form. The order of the pieces is the order of the page.
    return kPiece1 + ScriptText(start) + kPiece2 + ScriptText(destination) + kPiece2b + UrlValue(key) + kPiece2c +
           AttributeText(start) + kPiece4 + AttributeText(destination) + kPiece5;
}

void ShowAddressMap(const std::string& address, const std::string& city, const std::string& state,
                    const std::string& postalCode) {
    // Empty parts keep their separators: "O'Brien Street 4" with no city or state and postal code
    // 8000 gives "O'Brien Street 4, ,  8000".
    WriteMapPage(address + ", " + city + ", " + state + " " + postalCode);
}

void WriteMapPage(const std::string& destination) {
    const std::string path = LocalSet.GetFileName("Map");
    // The fixed pieces are plain ASCII and come through the conversion unchanged; only letters
    // such as "ø" in the addresses grow to two bytes.
    const std::string page = Utf8FromAnsi(MapPageText(StartAddress(), destination, LoadMapKey()));
    {
        // The inner block closes the file before ShellOpen; while it is held exclusively the
        // browser could not read it.
        CFile file;
        // Emptied only once it is held: a page another program holds is left as it is.
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive) || !file.SetLength(0) ||
            !file.Write(page.data(), static_cast<uint32_t>(page.size())) || !file.Flush()) {
            // Lets go of the file before the tone, so it is not held during the beep.
            file.Close();
            SoundBeep(100, 300);
            return;
        }
    }
    (void)ShellOpen(path);  // a browser that does not start is not reported
}

// Letters, digits, '-' and '_' can stand in a web address as they are, so a key that passes needs
// no escaping. An empty key is not valid here; callers that allow one test for it themselves.
bool IsMapKey(const std::string& key) {
    if (key.size() != kMapKeyLength) return false;
    for (char c : key) {
        const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!fits) return false;
    }
    return true;
}

std::string LoadMapKey() {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kKeyFile), OpenFlags::ReadShared) != 0) return {};
    // Reads one byte more than a key has, so a longer file shows itself: 87 bytes read is not 86,
    // and the key counts as missing.
    char text[kMapKeyLength + 1] = {};
    const uint32_t got = file.Read(text, kMapKeyLength + 1);
    const std::string key(text, got);
    return IsMapKey(key) ? key : std::string();
}

bool SaveMapKey(const std::string& key) {
    // Refused before the file is opened, so the stored key survives a bad entry. An empty key
    // passes and leaves an empty file, which LoadMapKey reads as no key.
    if (!key.empty() && !IsMapKey(key)) return false;
    CFile file;
    if (LocalSet.OpenOrCreate(file, LocalSet.GetFileName(kKeyFile), OpenFlags::ReadWrite) != 0) return false;
    // Emptied before writing, so no byte of the earlier key remains; each step runs only if the
    // one before it succeeded.
    return file.SetLength(0) && file.SeekToBegin() == 0 && file.Write(key.data(), static_cast<uint32_t>(key.size())) &&
           file.Flush();
}
