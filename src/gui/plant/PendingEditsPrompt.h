#pragma once
// Edits typed into a control page reach the image only with "Conferma modifiche". Before the
// plant window leaves the page (another page, a send, closing) it asks what to do with them.

class PlantPage;

// Asks whether to confirm the page's unconfirmed edits: Yes saves them, No drops them, Cancel
// keeps them shown. True when the caller may go on (nothing pending, saved, or dropped).
bool settlePendingEdits(PlantPage *page);
