// Keeps the widget library non-empty before its first window lands.
