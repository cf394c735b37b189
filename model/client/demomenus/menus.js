/*
 * The client library demomenus: the texts of the demo client's own menus,
 * which its language parts fill in the user's language.
 */
window.zirkmenus = window.zirkmenus || { texts: {} };
