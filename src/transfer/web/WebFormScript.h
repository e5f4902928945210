#pragma once
#include <QString>

class IdentityForm;

// The script that fills a hotel web application's form with the record on screen: a
// "javascript:" address whose statements set the form's input elements, found by their name
// attribute or by their position in a table of a given class. Which field goes where is
// kept in Config/WebAktarim.cfg; every labelled field gets an (empty) key there on the first
// build so the operator can fill in the names or positions.
struct WebFormScript {
    QString text;           // the whole address, "javascript: ..."
    bool assignsAny = false;  // false: no field had both a text and a target element
};

// Reads and completes `cfgPath` (default <app>Config/WebAktarim.cfg). A write failure raises
// EException with the system's reason.
WebFormScript BuildWebFormScript(const IdentityForm &form, const QString &cfgPath = QString());

// `value` as the content of a double-quoted script string. Quote, backslash and line breaks
// are escaped; so are "<" (a closing script tag), "%" (a typed address is percent-decoded
// before it runs) and the two Unicode line separators, so no guest's data can end the
// string or run as script.
QString EscapeScriptString(const QString &value);

// The script a browser runs for the address: without its "javascript:" prefix and
// percent-decoded as the address bar does.
QString ScriptOfAddress(const QString &address);

// Text of the error raised when the script would assign nothing.
QString NoWebFieldsMessage();
