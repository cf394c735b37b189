window.zirkmenus.texts.rowMenu = 'Row actions';
