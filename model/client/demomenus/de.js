window.zirkmenus.texts.rowMenu = 'Zeilenaktionen';
