// The main window's parts are in app/main/, one job per file: form design,
// life cycle, adapter list, panels, statistics view, tray graph, commands
// and the settings target.
