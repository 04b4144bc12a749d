#pragma once
// Plugs the pupil documents into the windows that start them: the document
// buttons of the pupil register, the leaving of the pupil entry form's card,
// and the fifth-year identity cards.
namespace school {

class App;

// Called once at start: each window gets its part as it is made.
void connectPupilDocuments(App& app);

}  // namespace school
