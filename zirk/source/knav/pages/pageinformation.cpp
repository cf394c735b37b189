// Help, document information and control events.
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "pages/pagewriting.h"
#include "pages/xmlpage.h"
#include "wytgui/directory.h"
#include "wytgui/file.h"

#include <string>
#include <string_view>

using JuxLib::CJuxValue;
using PageWriting::NonEmpty;
using PageWriting::Page;
using PageWriting::SetOpenAttribute;

namespace {

// The server's resource base directory, asked of the engine once and kept
// in the context's page-help value; empty without a directory service.
std::string ResourceBaseDirectory(UICtx& context) {
  // This is a reference into the context, so the directory read below goes straight into the kept
  // value. As long as it has no value, the next call asks the engine again.
  CJuxValue& base = context.CachedValue(UICtx::kPageHelp);
  if (!JuxLib::HasValue(base)) {
    // The service is kept on the context too, and is fetched only if nothing has done so before.
    if (!context.directory_service) context.GetDirectoryService(context.directory_service);
    if (context.directory_service) {
      DropResult("reading the resource directory", context.directory_service->GetDirectory(&base));
    }
  }
  return JuxLib::CJuxString::GetChars(base);
}

// The links to the help documents of help file `name` found in the help
// directory.
struct HelpLinks {
  std::string url;
  std::string chm;
  std::string pdf;
};

// Looks in the help directory for a folder, a .chm file and a .pdf file of the same base name. The
// results are bare names such as "guide.pdf", without the directory they were found in.
HelpLinks FindHelpLinks(const std::string& base_directory, std::string_view name, std::string url) {
  HelpLinks links;
  links.url = std::move(url);
  // Without a base directory the relative directory "help" is searched, otherwise the "help"
  // directory below the base.
  WytGuiBase::Directory help(base_directory.empty() ? "help" : base_directory);
  if (!base_directory.empty()) help.Append("help");
  // The name is cut at its first dot, so "guide.old.pdf" gives "guide" and the extension passed in
  // does not matter. A name without a dot is used whole.
  const std::string base_name(name.substr(0, name.find('.')));
  // A name that starts with a dot leaves nothing to search for; a given url is still returned.
  if (base_name.empty()) return links;
  // Append changes the directory it is called on, so the folder test works on a copy and the file
  // tests below still search the help directory.
  WytGuiBase::Directory documents = help;
  // A url from the caller wins, and the disk is then not asked for the folder.
  if (links.url.empty() && documents.Append(base_name) && documents.Exists()) {
    links.url = base_name;
  }
  // The two files are tested independently, so both links can be set at once.
  if (WytGuiBase::File(help, base_name + ".chm", false).Exists()) links.chm = base_name + ".chm";
  if (WytGuiBase::File(help, base_name + ".pdf", false).Exists()) links.pdf = base_name + ".pdf";
  return links;
}

// Sets the attributes in order while each before succeeded; the first
// failure.
HRESULT SetAttributes(const Page& page, std::initializer_list<Page::AttributeArgument> attributes) {
  for (const Page::AttributeArgument& attribute : attributes) {
    if (const HRESULT set = SetOpenAttribute(page, attribute.index, attribute.value); FAILED(set)) {
      return set;
    }
  }
  return S_OK;
}

// Writes `element` with `text` and the attributes, then closes it with its
// text kept: the first failure, else the close's result.
HRESULT WriteClosedElement(const Page& page, std::uint8_t element, const ElementValue& text,
                           std::initializer_list<Page::AttributeArgument> attributes) {
  // An absent text is passed as a null pointer, which is how the element is written without a
  // text.
  const ElementValue* element_text = text.kind != ElementValue::kAbsent ? &text : nullptr;
  HRESULT rc = page.WriteElement(element, element_text, {});
  if (SUCCEEDED(rc)) rc = SetAttributes(page, attributes);
  if (SUCCEEDED(rc)) rc = PageWriting::CloseOpenElement(page);
  return rc;
}

}  // namespace

// Null or empty arguments leave their attribute out. Nothing is written if the reset fails, and
// the element is already closed on success, so no end call follows.
HRESULT CXMLPage::WriteDocInformation(const char* caption, const char* image, const char* message) {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  if (const HRESULT reset = ResetState(0, 0, nullptr, false, true); FAILED(reset)) return reset;
  return WriteClosedElement(*this, Page::Element::kDocInformation, ElementValue{},
                            {{Page::Attribute::kInfoimage, NonEmpty(image)},
                             {Page::Attribute::kInfocaption, NonEmpty(caption)},
                             {Page::Attribute::kInfomessage, NonEmpty(message)}});
}

// Writes the same element as WriteDocInformation, but with link attributes in place of image and
// caption. With "guide.old.pdf" and only guide.pdf in the help directory, infolinkpdf becomes
// "guide.pdf" and the other found links stay out.
HRESULT CXMLPage::WriteHelpInformation(const char* message, const char* link_name,
                                       const char* link_url, const char* help_file) {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  const HRESULT rc = ResetState(0, 0, nullptr, false, true);
  HelpLinks links;
  // Null becomes an empty string first, because a std::string must not be built from a null
  // pointer.
  links.url = link_url != nullptr ? link_url : "";
  // Without a help file neither the engine nor the disk is asked, and the url is written as it was
  // passed.
  if (help_file != nullptr && *help_file != '\0') {
    // The result replaces all the links, so the caller's url is handed in to be carried over.
    links = FindHelpLinks(ResourceBaseDirectory(*this), help_file, links.url);
  }
  if (FAILED(rc)) return rc;
  return WriteClosedElement(*this, Page::Element::kDocInformation, ElementValue{},
                            {{Page::Attribute::kInfomessage, NonEmpty(message)},
                             {Page::Attribute::kInfolinkurl, NonEmpty(links.url.c_str())},
                             {Page::Attribute::kInfolinkname, NonEmpty(link_name)},
                             {Page::Attribute::kInfolinkchm, NonEmpty(links.chm.c_str())},
                             {Page::Attribute::kInfolinkpdf, NonEmpty(links.pdf.c_str())}});
}

// The event name becomes the text of the element and the other four values its attributes; those
// that are null or empty are left out. The element is closed here as well.
HRESULT CXMLPage::WriteControlEvent(const char* event, const char* sender,
                                    const char* sender_branch, const char* receiver,
                                    const char* receiver_branch) {
  if (!PageWriting::HasElementStack(*this)) return E_UNEXPECTED;
  if (const HRESULT reset = ResetState(0, 0, nullptr, false, true); FAILED(reset)) return reset;
  return WriteClosedElement(*this, Page::Element::kControlEvent, NonEmpty(event),
                            {{Page::Attribute::kSender, NonEmpty(sender)},
                             {Page::Attribute::kSenderbranchid, NonEmpty(sender_branch)},
                             {Page::Attribute::kReceiver, NonEmpty(receiver)},
                             {Page::Attribute::kReceiverbranchid, NonEmpty(receiver_branch)}});
}
